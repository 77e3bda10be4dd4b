#include "content/droid_prefab.hpp"

namespace quon {

std::optional<std::string_view> DroidPrefab::GetPrefabType(DroidType kind) const {
    switch (kind) {
        case DroidType::robot: return droidRobotPrefab;
        case DroidType::alerted: return droidAlertedPrefab;
        case DroidType::hunter: return droidHunterPrefab;
        case DroidType::turret: return droidTurretPrefab;
        case DroidType::fastalerted: return droidAlertedFPrefab;
        case DroidType::mine: return droidMinePrefab;
        case DroidType::droidRadar: return droidRadarPrefab;
        case DroidType::droidDisguise: return droidDisguisePrefab;
        case DroidType::card: return droidCardPrefab;
        case DroidType::trap: return droidTrapPrefab;
        case DroidType::blocked: return droidBlockedPrefab;
        case DroidType::secretCard: return droidSecretCardPrefab;
        case DroidType::train: return droidTrainPrefab;
        case DroidType::linecard: return droidLineCardPrefab;
        case DroidType::vlrobot:
        case DroidType::small:
        case DroidType::exit: break;
    }
    return std::nullopt;
}

}  // namespace quon
