/*
 * Builds one JSON snapshot of a mission by starting from the rules' state dump and adding what the
 * controller, its hint component and its keeper hold.
 */
#include "mission/mission_dump.hpp"

#include "engine/engine.hpp"
#include "mission/mission_aids.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/skill_views.hpp"
#include "progress/keeper_dump.hpp"
#include "rules/state_dump.hpp"

namespace quon {

nlohmann::ordered_json DumpMission(const NinjaController& controller) {
    nlohmann::ordered_json dump = DumpState(controller.State());
    dump["inputBlocked"] = controller.inputBlocked;
    DumpSkillViews(controller, dump);
    // With no dialog up the key is left out, not set to null, so a reader must test for it.
    if (const char* dialog = controller.DialogShown()) {
        dump["dialog"] = dialog;
    }
    if (const auto* aids = controller.object().GetComponent<MissionAids>(); aids != nullptr && aids->Shown()) {
        const ShownHint& shown = *aids->Shown();
        // Skills are counted from zero here and from one in the output, so a hint on skill 0 reads
        // as 1. A hint without a cell or a skill gives null for it.
        dump["hintShown"] = {{"text", shown.text},
                             {"cell", shown.cell ? nlohmann::ordered_json{shown.cell->first, shown.cell->second}
                                                 : nlohmann::ordered_json(nullptr)},
                             {"skill", shown.skill ? nlohmann::ordered_json(*shown.skill + 1)
                                                   : nlohmann::ordered_json(nullptr)}};
    }
    dump["scene"] = controller.engine().scenes().activeScene();
    if (controller.levelMapper != nullptr) {
        dump["keeper"] = DumpKeeper(*controller.levelMapper);
    }
    return dump;
}

}  // namespace quon
