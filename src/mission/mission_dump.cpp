#include "mission/mission_dump.hpp"

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/keeper_dump.hpp"
#include "rules/state_dump.hpp"

namespace quon {

nlohmann::ordered_json DumpMission(const NinjaController& controller) {
    nlohmann::ordered_json dump = DumpState(controller.State());
    dump["inputBlocked"] = controller.inputBlocked;
    dump["compass"] = controller.heroStatus.compass != nullptr && controller.heroStatus.compass->activeSelf();
    if (const char* dialog = controller.DialogShown()) {
        dump["dialog"] = dialog;
    }
    dump["scene"] = controller.engine().scenes().activeScene();
    if (controller.levelMapper != nullptr) {
        dump["keeper"] = DumpKeeper(*controller.levelMapper);
    }
    return dump;
}

}  // namespace quon
