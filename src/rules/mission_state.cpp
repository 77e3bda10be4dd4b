#include "rules/mission_state.hpp"

#include <algorithm>

namespace quon {

EntityState* MissionState::Find(std::int32_t index) {
    auto it = std::find_if(entities.begin(), entities.end(), [index](const EntityState& e) { return e.index == index; });
    return it != entities.end() ? &*it : nullptr;
}

const EntityState* MissionState::Find(std::int32_t index) const {
    return const_cast<MissionState&>(*this).Find(index);
}

const EntitySpec& MissionState::SpecOf(const EntityState& entity) const {
    // States are made from their setup in its order, one for one.
    return setup->entities[static_cast<std::size_t>(&entity - entities.data())];
}

std::optional<std::string_view> OutcomeName(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::none: return std::nullopt;
        case MissionOutcome::exit: return "exit";
        case MissionOutcome::abort: return "abort";
        case MissionOutcome::suit: return "suit";
    }
    return std::nullopt;
}

bool operator==(const MissionState& a, const MissionState& b) {
    return a.setup == b.setup && a.xLen == b.xLen && a.yLen == b.yLen && a.heroX == b.heroX &&
           a.heroY == b.heroY && a.heroLookRight == b.heroLookRight && a.ninjaValues == b.ninjaValues &&
           a.stepStorage == b.stepStorage && a.entities == b.entities && a.rewindsLimit == b.rewindsLimit &&
           a.attempt == b.attempt && a.failed == b.failed && a.exitOpen == b.exitOpen &&
           a.leaveDialog == b.leaveDialog && a.left == b.left && a.outcome == b.outcome &&
           a.target_mode == b.target_mode && a.targetReach == b.targetReach &&
           a.skill_skip_step == b.skill_skip_step && a.noSecrets == b.noSecrets &&
           a.schemeParts == b.schemeParts && a.mapKeys == b.mapKeys && a.droidHelpSeen == b.droidHelpSeen &&
           a.deviceHelpSeen == b.deviceHelpSeen && a.notesRead == b.notesRead &&
           a.scenarioNote == b.scenarioNote && a.storyTold == b.storyTold &&
           a.deferredKills == b.deferredKills && a.random == b.random;
}

}  // namespace quon
