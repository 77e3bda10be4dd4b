#pragma once

// Every look decision of the mission board in one place: sorting orders, depths toward the
// viewer, which sprite shows which kind, room and container. Rules never read these tables;
// templates and the board builder do.

#include <string_view>

#include "content/level_types.hpp"

namespace quon::looks {

// Sorting orders, back to front. The renderer sorts every world look by order first, so
// everything an entity carries sits just above the entity body, and the hero above them all.
inline constexpr int kFloorOrder = 0;          // plain tiles, back sprites, the outer ring
inline constexpr int kDecoratedFloorOrder = 1;  // decorated tile over its back sprite
inline constexpr int kFloorPieceOrder = 2;      // two- and three-cell pieces
inline constexpr int kCellFrameOrder = 20;      // outer_tile cover over every cell
inline constexpr int kLinkLineOrder = 25;       // key, sensor and trap lines
inline constexpr int kExitOrder = 30;
inline constexpr int kStepMarkerOrder = 40;     // step and attack markers
inline constexpr int kRadarWaveOrder = 45;      // the square a radar watches
inline constexpr int kEntityOrder = 50;         // entity bodies
inline constexpr int kEntityWallOrder = 51;     // a hidden container's wall over its box
inline constexpr int kEntityMarkOrder = 52;     // loot, key and lock marks
inline constexpr int kKeyBadgeOrder = 53;       // a container's key, over its loot
inline constexpr int kFrostOrder = 54;          // frozen overlay
inline constexpr int kFreezeCounterOrder = 55;  // freeze counter digits
inline constexpr int kHeroOrder = 60;
inline constexpr int kHeroOverlayOrder = 62;    // shield, hack effect, counters, message
inline constexpr int kEffectOrder = 70;         // flashes and blinks
inline constexpr int kKillEffectOrder = 80;

// Depths toward the viewer, in front of a cell's tile (z is negative toward the viewer).
inline constexpr float kHeroDepth = 1.0f;
inline constexpr float kEntityDepth = 1.5f;
inline constexpr float kContainerLocalDepth = 0.5f;  // terminals and hidden containers
inline constexpr float kBarrierLocalDepth = 0.51f;
inline constexpr float kExitDepth = 0.1f;
inline constexpr float kMarkerDepth = 0.7f;
inline constexpr float kCellFrameDepth = 2.0f;
inline constexpr float kKillEffectDepth = 2.0f;
inline constexpr float kShieldLocalDepth = 0.6f;

// Shared effect templates and sizes.
inline constexpr std::string_view kFrostTemplate = "frozenVFX";  // frost burst and overlay
inline constexpr float kFreezeCounterFontSize = 54;              // world text, 100 px per unit

// Room dependent looks.
std::string_view RoomName(hubDoorType room);  // "power", "reactor", ...
inline constexpr int kPlainFloorVariants = 3;    // floor_R_1 .. floor_R_3

// Container looks by CardType (empty: an invisible trigger cell).
std::string_view ContainerSprite(CardType look);
// The container look a terminal takes for what it gives.
CardType ContainerLookFor(ArtifactType artifact);

// The picture an open loot box shows for what it gives (empty: none).
std::string_view LootboxPicture(ArtifactType artifact);

// The icon that flies from a terminal to the counter of what it gave: the counter's own
// picture (empty: none flies).
std::string_view ResourceIcon(ArtifactType artifact);
inline constexpr float kResourceIconSize = 40;  // canvas units, as the counters' icons

// Hidden-container wall look (empty: no wall is drawn).
std::string_view SecretWallSprite(SecretType type);

// A found hidden container's wall, and the mark a reveal puts on a cell.
inline constexpr std::string_view kBrokenWallSprite = "secret_broken";
inline constexpr std::string_view kHintSprite = "hint_mark";
inline constexpr float kHintDepth = 0.6f;

// Locked-door looks.
std::string_view BarrierSprite(blockType colour, bool full);

}  // namespace quon::looks

namespace quon {

// The loot marks an entity shows for what it carries.
struct LootImages {
    std::string_view powerUnitImage = "loot_power_unit";
    std::string_view moneyImage = "loot_money";
    std::string_view alarmSupressImage = "loot_alarm_supress";
    std::string_view powerBatteryImage = "loot_power_battery";
    std::string_view schemeImage = "loot_scheme";
    std::string_view ninjaSkillImage = "loot_ninja_skill";
    std::string_view accessImage = "loot_access";
};

}  // namespace quon
