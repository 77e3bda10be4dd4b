#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/level_types.hpp"

namespace quon {

// Entity kind -> name of the object template that builds it (each kind's row, kind_entries.hpp,
// names its field). Templates are registered by name elsewhere; the object created is named
// after its template.
struct DroidPrefab {
    std::string droidRobotPrefab = "DroidRobot";
    std::string droidAlertedPrefab = "DroidAlerted";
    std::string droidAlertedFPrefab = "DroidAlertedF";
    std::string droidTurretPrefab = "DroidTurret";
    std::string droidCardPrefab = "DroidCard";
    std::string droidSecretCardPrefab = "DroidSecretCard";
    std::string droidTrapPrefab = "DroidTrap";
    std::string droidBlockedPrefab = "DroidBlocked";
    std::string droidHunterPrefab = "DroidHunter";
    std::string droidMinePrefab = "DroidMine";
    std::string droidTrainPrefab = "DroidTrain";
    std::string droidLineCardPrefab = "DroidLineCard";
    std::string droidRadarPrefab = "DroidRadar";
    std::string droidDisguisePrefab = "DroidDisguise";

    // The template for a kind; none for vlrobot, small, exit and unassigned values.
    std::optional<std::string_view> GetPrefabType(DroidType kind) const;
};

}  // namespace quon
