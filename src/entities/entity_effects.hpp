#pragma once

#include <string>
#include <string_view>

#include "progress/flash_effects.hpp"

namespace quon {

// Effect templates an entity's view shows (the fields below default to them).
inline constexpr std::string_view kBlueBlinkTemplate = "blueDotBlinkFVX";
inline constexpr std::string_view kYellowBlinkTemplate = "yellowDotBlinkFVX";
inline constexpr std::string_view kAlarmScreenTemplate = "alarmScreenVFX";
inline constexpr std::string_view kKillExplosionTemplate = "killExplosionVFX";
inline constexpr std::string_view kWhiteDotTemplate = "whiteDotBlinkVFX";
inline constexpr std::string_view kBoltTemplate = "lightningBolt";  // one bolt of a volley

// What the entities flash, as the mission's presentation holder (NinjaPrefabs) gives it: its
// flash and the effect templates they name.
class EntityEffects : public FlashEffects {
public:
    std::string blueDotBlinkFVX{kBlueBlinkTemplate};
    std::string yellowDotBlinkFVX{kYellowBlinkTemplate};
    std::string alarmScreenVFX{kAlarmScreenTemplate};
    std::string killExplosionVFX{kKillExplosionTemplate};
    std::string whiteDotBlinkVFX{kWhiteDotTemplate};
};

}  // namespace quon
