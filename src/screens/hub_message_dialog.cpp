/*
 * Shows timed messages in the hub's box, each as a sequence that sets the text, waits and hides
 * the box. ShowMessage plays the messages the keeper's flags ask for, and Tell replaces whatever
 * is running with one text. Both store their sequence in shown_, which is how Tell can stop it.
 */
#include "screens/hub_message_dialog.hpp"

#include "progress/quon_level_mapper.hpp"
#include "screens/cmp_bhv.hpp"

namespace quon {

namespace {

constexpr float kFirstWait = 0.1f;
constexpr float kMessageSeconds = 3;

}  // namespace

void HubMessageDialog::Awake() { _levelMapper = &QuonLevelMapper::Create(engine()); }

void HubMessageDialog::ShowMessage() { shown_ = StartSequence(Messages()); }

void HubMessageDialog::Tell(std::string text) {
    // The old sequence must stop first, or its closing SetActive(false) would hide the new text
    // early.
    StopSequence(shown_);
    object().SetActive(true);
    shown_ = StartSequence(Telling(std::move(text)));
}

engine::Sequence HubMessageDialog::Telling(std::string text) {
    engine::SetText(msgText, text);
    object().SetAsLastSibling();
    if (object().animation) object().animation->Play("ShowMessage");
    co_await engine::Wait(kMessageSeconds);
    object().SetActive(false);
}

engine::Sequence HubMessageDialog::Messages() {
    // The flags are cleared before the first wait, so a request is spent once playing begins. The
    // local copy keeps the choice for after the waits.
    const bool mapMessage = _levelMapper->showMapMessage;
    _levelMapper->showMapMessage = false;
    _levelMapper->showHubMessage = false;
    co_await engine::Wait(kFirstWait);
    engine::SetText(msgText, kNewHub);
    object().SetAsLastSibling();
    if (object().animation) object().animation->Play("ShowMessage");
    co_await engine::Wait(kMessageSeconds);
    // Without the map message the box closes here, after 3.1 s; with it, a second text takes 3 s
    // more.
    if (!mapMessage) {
        object().SetActive(false);
        co_return;
    }
    object().SetActive(true);
    engine::SetText(msgText, kUseDoors);
    if (object().animation) object().animation->Play("ShowMessage");
    co_await engine::Wait(kMessageSeconds);
    if (hub != nullptr) hub->ShowDoorMark();
    object().SetActive(false);
}

std::string HubMessageDialog::Shown() const {
    if (!object().activeInHierarchy() || msgText == nullptr || !msgText->text) return {};
    return msgText->text->text;
}

}  // namespace quon
