#pragma once

#include <nlohmann/json.hpp>

namespace quon {

class NinjaController;

// The one outside view of a running mission, as one JSON object (keys in a fixed order):
//   {"map", "turn", "attempt", "hero": {"x", "y", "lookRight"}, "alarms",
//    "energy": [powerToUse, powerToUseLimit], "rewindsLeft",
//    "resources": {"schemes", "metals", "batteries", "chips"}, "exitOpen", "inputBlocked",
//    "heroMessages": [...], "killMessages": [...],
//    "entities": [{"index", "type", "x", "y", "lookRight", "isActive", "freezeTime",
//                  "sawEnemy", "frozen", "stepIndex", then the kind's own keys}, ... in creation
//                  order],
//    "deferredKills": [...], the skills' keys (rules/state_dump.hpp) with "compass" (the needle
//    shown) filled in, "dialog", "scene", "keeper" (progress/keeper_dump.hpp)}
// Tools, the headless runner and tests all read a mission through this.
nlohmann::ordered_json DumpMission(const NinjaController& controller);

}  // namespace quon
