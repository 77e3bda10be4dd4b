#pragma once

#include <nlohmann/json.hpp>

#include "rules/mission_state.hpp"

namespace quon {

// The one outside view of a running mission, as one JSON object (keys in a fixed order):
//   {"map", "turn", "attempt", "hero": {"x", "y", "lookRight"}, "alarms",
//    "energy": [powerToUse, powerToUseLimit], "rewindsLeft",
//    "resources": {"schemes", "metals", "batteries", "chips"},
//    "mapKeys": [{"campaign", "map", "isCampaignKey"}, ... the key cards picked up], "exitOpen", "inputBlocked",
//    "heroMessages": [...], "killMessages": [...],
//    "entities": [{"index", "type", "x", "y", "lookRight", "isActive", "freezeTime",
//                  "sawEnemy", "frozen", "stepIndex", then the kind's own keys}, ... in creation
//                  order],
//    "deferredKills": [{"entity", "dueTurn"}, ...],
//    "shotsSurvive", "invisible": actions of invisibility left (0 when off),
//    "diagonal": {"active", "steps", "passive": a device gives them for good}, "stealSteps",
//    "compass": shown or not, "targetMode": the SkillType waiting for a target or null,
//    "skillBar": [{"device": QuonIdentifier or null for an empty slot, "x", "cost": n or null,
//                  "button"}, ... in slot order],
//    "outcome": how the mission was left ("exit", "abort", "suit") or null while it runs,
//    "dialog": the blocking dialog open (null, "note", "deviceHelp", "droidHelp", "pickup",
//              "leave"), "scene": the scene loaded, "keeper": what the keeper carries}
// Keys that only the view or the game know ("inputBlocked", "compass", which shows for seconds
// of the player's time, "scene", "keeper", the dialogs other than "leave") are null here; they
// fill them in.
// Tools, the headless runner and tests all read a mission through this.
nlohmann::ordered_json DumpState(const MissionState& state);

// The mission's keys, in order, before "dialog".
inline constexpr const char* kMissionDumpKeys[] = {
    "map", "turn", "attempt", "hero", "alarms", "energy", "rewindsLeft", "resources", "mapKeys",
    "exitOpen", "inputBlocked", "heroMessages", "killMessages", "entities", "deferredKills",
    "shotsSurvive", "invisible", "diagonal", "stealSteps", "compass", "targetMode", "skillBar", "outcome"};

// The same object once the mission scene is left: every mission key null, the dialog null,
// the scene and the keeper as given.
nlohmann::ordered_json DumpWithoutMission(const nlohmann::ordered_json& scene, const nlohmann::ordered_json& keeper);

}  // namespace quon
