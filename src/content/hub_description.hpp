#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/level_types.hpp"
#include "content/map_description.hpp"
#include "engine/geometry.hpp"

namespace quon {

class Content;

// A key-card lock drawn on a room; it opens once its card is banked.
struct HubKeyLock {
    HubLockType type = HubLockType::hubKeyLock;
    MapKey _mapKey;
};

// One room of a hub row (a cmpTile as authored).
struct HubRoom {
    std::int32_t width = 1;
    std::optional<SavedMap> map;  // resolved from the map's name
    std::string mapName;
    std::int32_t cmpIndex = 0;
    std::int32_t mapIndex = 0;
    bool isInventory = false;
    bool isFactory = false;
    bool isTerminal = false;
    bool isTutorial = false;
    bool isMain = false;
    bool toCampaign = false;
    std::int32_t targetCampaign = 0;
    std::optional<hubDoorType> hubDoor;  // a map room's door, when it has its own look
    std::vector<HubKeyLock> keyLocks;
};

// How a campaign's hub looks: tints multiplied over its pictures and the pictures laid over its
// hull, so each deck of the craft reads as its own. The defaults are the first deck's.
struct HubLook {
    engine::Color floor = engine::Color::White();                  // over every room's back
    engine::Color walls = engine::Color::Rgb8(0x5c, 0x71, 0x9d);  // over the hull's greys
    engine::Color light = engine::Color::Rgb8(0x38, 0xe0, 0xff);  // room glow, hull lamps, thrusters
    std::string hullTop;     // sprite over each inner cell of the top hull row; empty: none
    std::string hullBottom;  // the same for the bottom row
    std::string sky;         // one picture in the space beside the craft; empty: none
};

// A campaign's hub (what cmpBhv is given): three rows of rooms, left to right.
struct HubDescription {
    static constexpr std::int32_t kFirstCampaign = 1;
    static constexpr std::int32_t kLastCampaign = 7;
    // A row is as wide as the decoration rows above and below it.
    static constexpr std::int32_t kRowCells = 9;
    static constexpr std::size_t kRowCount = 3;

    std::int32_t currentCampaign = 0;
    std::array<std::vector<HubRoom>, kRowCount> rows;  // tilesLine1, tilesLine2, tilesLine3
    HubLook look;

    // "cmp0" followed by the campaign number: the hub's scene and file name.
    static std::string SceneName(std::int32_t campaign);
    // The main room, or null.
    const HubRoom* MainRoom() const;
};

inline constexpr std::array<std::string_view, HubDescription::kRowCount> kHubRowNames{
    "tilesLine1", "tilesLine2", "tilesLine3"};

// One hub file: {"currentCampaign": n, "tilesLine1": [room...], "tilesLine2": [...],
// "tilesLine3": [...]}; a room's keys are HubRoom's fields, "map" names a map of `content`,
// "hubDoor" is a hubDoorType name, "keyLocks" is [{"type": HubLockType, "_mapKey": {...}}];
// the optional "look" is HubLook's fields, colours as "#rrggbb", sprites of `spritesDir`.
HubDescription ParseHubDescription(const Json& document, const Content& content,
                                   const std::filesystem::path& spritesDir, ErrorSink& errors);

}  // namespace quon
