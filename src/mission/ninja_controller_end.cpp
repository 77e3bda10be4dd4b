// How a mission ends: the failure sequence and the rebuild of the board.

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"

namespace quon {

namespace {

constexpr float kKillMessageLinger = 2.0f;

void Play(engine::SceneObject* object, const char* state) {
    if (object == nullptr) {
        return;
    }
    if (!object->animation) {
        object->animation.emplace();
    }
    object->animation->Play(state);
}

}  // namespace

engine::Sequence NinjaController::GameOver() {
    inputBlocked = true;
    if (killMessage != nullptr) {
        killMessage->SetActive(true);
    }
    Play(killMessage, "killMessageShow");
    Play(blackShadow, "BlackShadowClose");
    co_await engine::Wait(kGameOverSeconds);
    Play(blackShadow, "BlackShadowOpens");
    Play(killMessage, "killMessageHide");
    StartSequence(InactivateKillMessage());
    // A help page opened in the fatal turn is still up: its Continue unblocks, not the rebuild,
    // or keys would act on the new board behind it.
    inputBlocked = DeviceHelpOpen();
    LoadMap1();
    if (boardRebuilt) {
        boardRebuilt();
    }
}

engine::Sequence NinjaController::InactivateKillMessage() {
    const std::int32_t shownFor = state_.attempt;
    co_await engine::Wait(kKillMessageLinger);
    // A later failure shows the message again; its own sequence hides it.
    if (killMessage != nullptr && shownFor == state_.attempt) {
        killMessage->SetActive(false);
    }
}

}  // namespace quon
