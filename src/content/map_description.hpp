#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/level_types.hpp"
#include "content/note.hpp"

namespace quon {

// Names a hub key card.
struct MapKey {
    bool isCampaignKey = false;
    std::int32_t campaign = 0;
    std::int32_t map = 0;

    bool IsSameKey(const MapKey& other) const;
    bool operator==(const MapKey&) const = default;
};

// The entity with index `key` opens the locked door with index `tile`.
struct KeyTileConnection {
    std::int32_t key = 0;
    std::int32_t tile = 0;

    KeyTileConnection() = default;
    KeyTileConnection(std::int32_t k, std::int32_t t) : key(k), tile(t) {}
    bool operator==(const KeyTileConnection&) const = default;
};

// One entity entry of a map.
struct DroidDescription {
    std::int32_t xpos = 0;
    std::int32_t ypos = 0;
    bool lookR = true;
    std::int32_t index = 0;
    DroidType droidType = DroidType::robot;
    ArtifactType artifactType = ArtifactType::none;
    std::int32_t QuonSchemeTier = 1;
    bool active = true;
    std::int32_t alarmSupressFactor = 0;
    bool lookD = true;
    std::int32_t lootAmount = 0;
    NinjaDevice ninjaDevice;           // a device with an empty Name = none
    std::optional<MapKey> mapKey;      // none by default
    SecretType secretType = SecretType::field1;
    NoteRef note;                      // null = none
    bool isBlockFull = false;
    blockType _BlockType = blockType::blue;
    std::string droidHelpImage;        // sprite name, empty = none
    std::int32_t RadarRadius = 0;

    DroidDescription() = default;
    // Sets the placement fields for every type; secretTp only for secretCard, and
    // alrmSF, ltAmount and mk only for card. Other types keep the defaults of those.
    DroidDescription(std::int32_t x, std::int32_t y, bool lkr, std::int32_t dindex, DroidType type,
                     ArtifactType artifact, bool actv, std::int32_t alrmSF, std::int32_t ltAmount,
                     NinjaDevice nDevice, std::optional<MapKey> mk, SecretType secretTp);
};

// The four resource counters a map offers.
struct MapResources {
    std::int32_t schemes = 0;
    std::int32_t metals = 0;
    std::int32_t batteries = 0;
    std::int32_t chips = 0;

    std::int32_t Total() const { return schemes + metals + batteries + chips; }
    bool operator==(const MapResources&) const = default;
};

// A run of a map kept as content: the devices it equips, the `quon play` tokens that play it
// from the start to the leave dialog's "yes" at the open exit, and how it ends.
struct StoredRun {
    std::string devices;  // the --devices SPEC it equips; empty = none
    std::string moves;
    std::int32_t turns = 0;
    std::int32_t alarms = 0;
    MapResources haul;
    std::int32_t keys = 0;  // key cards in the haul

    bool operator==(const StoredRun&) const = default;
};

// The best runs of a map, from its solutions file: `exit` takes the fewest turns to a successful
// exit, `complete` leaves with everything the map holds, raising the fewest alarms, then taking
// the fewest turns. A map not meant to be finished (a test board) has neither, only the reason;
// a map whose complete run the search has not found yet says why in its place.
struct MapSolutions {
    std::optional<StoredRun> exit;
    std::optional<StoredRun> complete;
    std::string notMeantToBeFinished;
    std::string completeNotFound;

    bool operator==(const MapSolutions&) const = default;
};

// One level.
struct MapDescription {
    std::string name;
    std::string title;  // what players read; empty falls back to the name
    std::int32_t complexity = 0;
    std::string description;
    bool isTutorial = false;
    bool showResources = false;
    bool showAlarms = false;
    bool isMain = false;
    std::int32_t episode = 0;
    std::int32_t index = 0;
    std::int32_t XSize = 0;
    std::int32_t YSize = 0;
    std::int32_t heroXPos = 0;
    std::int32_t heroYPos = 0;
    std::int32_t ExitX = 0;
    std::int32_t ExitY = 0;
    bool heroLookR = true;
    std::int32_t cardsToUnlock = 0;
    std::vector<DroidDescription> droids;
    std::vector<DroidDescription> blocks1;
    std::vector<DroidDescription> acess2;
    std::vector<DroidDescription> cards3;
    std::vector<DroidDescription> secrets4;
    std::vector<DroidDescription> mines5;
    std::vector<DroidDescription> notes6;
    std::vector<DroidDescription> triggers7;
    std::vector<KeyTileConnection> keyTileConnections;
    std::vector<std::array<float, 4>> tileReplaces;  // (x, y, variant, width)
    hubDoorType _tileType = hubDoorType::Power;
    // Not part of the map file: read from the solutions file beside it, when there is one.
    MapSolutions solutions;

    // The title, or the map's name for a map that has none.
    const std::string& DisplayTitle() const { return title.empty() ? name : title; }

    // What one map may hold: bounds on the time and memory a mission takes, and on resource sums.
    static constexpr std::int32_t kMaxBoardSide = 256;        // cells per side
    static constexpr std::size_t kMaxEntities = 4096;         // entries of the eight lists together
    static constexpr std::size_t kMaxKeyTileConnections = 4096;
    // Key links drawn in a colour (and lock shape) of their own: one per key colour.
    static constexpr std::int32_t kMaxKeyLinks = 6;
    static constexpr std::size_t kMaxFloorPieces = 4096;
    static constexpr std::int32_t kMaxLootAmount = 10000;     // lootAmount runs from 0 to this

    static constexpr std::size_t kEntityListCount = 8;
    // The keeper's collectable count covers only the first five lists.
    static constexpr std::size_t kCollectableListCount = 5;

    // Every entry of the eight lists in creation order (pointers into this description).
    std::vector<const DroidDescription*> AllEntries() const;

    // Resources of the active entries of all eight lists.
    MapResources GetMapResources() const;
    // Resources of the active entries of the first `listCount` lists in creation order.
    MapResources CountResources(std::size_t listCount) const;
    // Every QuonScheme entry, active or not, in creation order.
    std::vector<DroidDescription> GetAllSchemes() const;
    // The entry with this index in any list, or null.
    const DroidDescription* FindEntry(std::int32_t entryIndex) const;

    // The fewest turns to a successful exit, from the stored solutions; none without them.
    std::optional<std::int32_t> Par() const;
    // The stored run that takes everything, the map's best; null without one.
    const StoredRun* BestRun() const;
    // The devices a successful exit needs (the --devices SPEC of the stored exit run); empty
    // when it needs none or is not known.
    const std::string& DevicesNeeded() const;
};

// The eight entity lists in creation order, and their field names.
inline constexpr std::array<std::vector<DroidDescription> MapDescription::*,
                            MapDescription::kEntityListCount>
    kEntityLists{&MapDescription::droids,   &MapDescription::blocks1, &MapDescription::acess2,
                 &MapDescription::cards3,   &MapDescription::secrets4, &MapDescription::mines5,
                 &MapDescription::notes6,   &MapDescription::triggers7};
inline constexpr std::array<std::string_view, MapDescription::kEntityListCount> kEntityListNames{
    "droids", "blocks1", "acess2", "cards3", "secrets4", "mines5", "notes6", "triggers7"};

// Holder through which level lists and hub doors refer to a map.
struct SavedMap {
    MapDescription mapDescription;
};

}  // namespace quon
