#include "mission/mission_dump.hpp"

#include "mission/ninja_controller.hpp"
#include "rules/state_dump.hpp"

namespace quon {

nlohmann::ordered_json DumpMission(const NinjaController& controller) {
    nlohmann::ordered_json dump = DumpState(controller.State());
    dump["inputBlocked"] = controller.inputBlocked;
    return dump;
}

}  // namespace quon
