/*
 * Builds a campaign's hub from JSON and checks that its rooms, maps, doors and locks agree with
 * each other and with the loaded maps. ParseHubDescription reads the campaign number first,
 * because the checks on rooms compare against it, then the look, then each row of rooms. A room is
 * read in full before CheckKind and CheckLocks judge how its fields combine. Problems go to the
 * ErrorSink with a JSON pointer and parsing continues, so one run can report many of them. A hub
 * is returned even after errors, so the caller must consult the sink before using it.
 */
#include "content/hub_description.hpp"

#include <algorithm>
#include <string>

#include "content/content.hpp"
#include "content/map_loader.hpp"
#include "content/sprite_ref.hpp"

namespace quon {

std::string HubDescription::SceneName(std::int32_t campaign) {
    // Campaign 3 gives "cmp03". The zero is fixed text rather than padding, so the form suits
    // one-digit campaigns.
    return "cmp0" + std::to_string(campaign);
}

// Searches in row order, so the first main room wins. The parser does not demand a main room, so
// null is possible even for a hub read without errors. The pointer refers into `rows` and lasts
// only while they are unchanged.
const HubRoom* HubDescription::MainRoom() const {
    for (const auto& row : rows) {
        for (const HubRoom& room : row) {
            if (room.isMain) return &room;
        }
    }
    return nullptr;
}

namespace {

std::string Number(std::int32_t n) {
    return std::to_string(n);
}

bool IsCampaign(std::int32_t n) {
    return n >= HubDescription::kFirstCampaign && n <= HubDescription::kLastCampaign;
}

std::vector<HubKeyLock> ReadLocks(const Json& value, const std::string& pointer, ErrorSink& errors) {
    std::vector<HubKeyLock> locks;
    if (!value.is_array()) {
        errors.Add(pointer, "expected an array, got " + DescribeJsonType(value));
        return locks;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = ChildPointer(pointer, i);
        ObjectReader r(value[i], at, errors);
        HubKeyLock lock;
        r.GetRequired("type", lock.type);
        if (const Json* key = r.Child("_mapKey")) {
            lock._mapKey = ParseMapKey(*key, r.PointerOf("_mapKey"), errors);
        } else if (r.IsObject()) {
            errors.Add(at, "missing key \"_mapKey\"");
        }
        r.RejectUnknownKeys();
        // A faulty lock is stored too, so a lock's position equals its position in the JSON array.
        // CheckLocks builds its error pointers from that position.
        locks.push_back(lock);
    }
    return locks;
}

// What the room does when pressed depends on one kind; two would make the press ambiguous.
void CheckKind(const HubRoom& room, std::int32_t campaign, ObjectReader& r) {
    ErrorSink& errors = r.Errors();
    // Each flag adds 0 or 1, so the sum is the number of kinds claimed; 0 is allowed and leaves an
    // ordinary room.
    const int kinds = room.isInventory + room.isFactory + room.isTerminal + room.isTutorial +
                      room.isMain + room.toCampaign;
    if (kinds > 1) {
        errors.Add(r.Pointer(), "a room has at most one of isInventory, isFactory, isTerminal, "
                                "isTutorial, isMain and toCampaign");
    }
    const bool special = kinds > 0 && !room.isMain;
    if (room.map && special) {
        errors.Add(r.PointerOf("map"), "only map rooms and the main room lead to a map");
    }
    // Asks for the key rather than for room.map, so a map name that was given but not found is not
    // also reported as missing.
    if (room.isMain && !r.Child("map")) {
        errors.Add(r.Pointer(), "the main room needs the campaign's main map");
    }
    if (room.map && room.isMain != room.map->mapDescription.isMain) {
        errors.Add(r.PointerOf("map"), room.isMain ? "the main room's map is not a main map (isMain)"
                                                   : "a main map (isMain) belongs behind the main room");
    }
    // In campaign 3 the main room must target 4, while a toCampaign room may target 1 or 2. In the
    // first campaign no toCampaign target passes. The branches exclude each other, so at most one
    // target error is reported per room.
    const bool targets = room.isMain || room.toCampaign;
    if (targets && !r.Child("targetCampaign")) {
        errors.Add(r.Pointer(), "missing key \"targetCampaign\"");
    } else if (!targets && r.Child("targetCampaign")) {
        errors.Add(r.PointerOf("targetCampaign"), "only the main room and toCampaign rooms have a target");
    } else if (room.isMain && room.targetCampaign != campaign + 1) {
        // Completing the main map opens the campaign after this one.
        errors.Add(r.PointerOf("targetCampaign"), "the main room leads to campaign " + Number(campaign + 1));
    } else if (room.toCampaign && (!IsCampaign(room.targetCampaign) || room.targetCampaign >= campaign)) {
        // The way forward is the main room, behind its key cards.
        errors.Add(r.PointerOf("targetCampaign"), "a toCampaign room leads back to an earlier campaign");
    }
    if (room.hubDoor && !room.map) {
        errors.Add(r.PointerOf("hubDoor"), "only a room with a map has a door");
    }
    if (!room.keyLocks.empty() && !room.isMain) {
        errors.Add(r.PointerOf("keyLocks"), "key-card locks are drawn on the main room");
    }
}

void CheckLocks(const HubRoom& room, std::int32_t campaign, const std::string& pointer,
                ErrorSink& errors) {
    for (std::size_t i = 0; i < room.keyLocks.size(); ++i) {
        const std::string at = ChildPointer(ChildPointer(pointer, i), "_mapKey");
        const MapKey& key = room.keyLocks[i]._mapKey;
        // The unlock counts the cards of this hub's campaign only.
        if (key.campaign != campaign) {
            errors.Add(ChildPointer(at, "campaign"), "a lock of this hub waits for a card of campaign " +
                                                         Number(campaign));
        }
        // Comparing only with earlier locks reports a pair once, at the later lock. The number in
        // the message is the zero-based position of the earlier one.
        for (std::size_t j = 0; j < i; ++j) {
            const MapKey& other = room.keyLocks[j]._mapKey;
            if (other.campaign == key.campaign && other.map == key.map) {
                errors.Add(ChildPointer(at, "map"), "the same card as lock " + Number(static_cast<std::int32_t>(j)));
            }
        }
    }
}

HubRoom ParseRoom(const Json& value, const std::string& pointer, std::int32_t campaign,
                  const Content& content, ErrorSink& errors) {
    HubRoom room;
    ObjectReader r(value, pointer, errors);
    if (r.Get("width", room.width) && (room.width < 1 || room.width > HubDescription::kRowCells)) {
        errors.Add(r.PointerOf("width"), "a room is 1 to " + Number(HubDescription::kRowCells) + " cells wide");
    }
    if (r.GetText("map", room.mapName, kMaxNameChars)) {
        if (const MapDescription* map = content.FindMap(room.mapName)) {
            room.map = SavedMap{*map};
        } else {
            errors.Add(r.PointerOf("map"), "no map named \"" + room.mapName + "\"");
        }
    }
    // The single `&` is deliberate: `&&` would skip reading mapIndex when cmpIndex fails, and
    // `indexed` needs both reads to have been made.
    const bool indexed = r.Get("cmpIndex", room.cmpIndex) & r.Get("mapIndex", room.mapIndex);
    // Only absent keys are named here; a key that is present but could not be read does not count
    // as missing.
    if (r.Child("map") && !indexed) {
        if (!r.Child("cmpIndex")) errors.Add(pointer, "missing key \"cmpIndex\"");
        if (!r.Child("mapIndex")) errors.Add(pointer, "missing key \"mapIndex\"");
    } else if (!r.Child("map") && (r.Child("cmpIndex") || r.Child("mapIndex"))) {
        errors.Add(pointer, "cmpIndex and mapIndex belong to a room with a map");
    }
    // In the hub of campaign 2, a map with episode 2 and index 5 needs cmpIndex 2 and mapIndex 5.
    // The cmpIndex test comes first, so a wrong campaign gives one error rather than two.
    if (room.map && indexed) {
        const MapDescription& map = room.map->mapDescription;
        // The mission end returns to the map's episode's hub and keys the statistics by its
        // episode and index; the room keys them by cmpIndex and mapIndex.
        if (room.cmpIndex != campaign) {
            errors.Add(r.PointerOf("cmpIndex"), "a map room of this hub has cmpIndex " + Number(campaign));
        } else if (map.episode != room.cmpIndex || map.index != room.mapIndex) {
            errors.Add(r.PointerOf("mapIndex"), "map \"" + room.mapName + "\" is episode " +
                                                    Number(map.episode) + " index " + Number(map.index) +
                                                    ", the room says " + Number(room.cmpIndex) + " " +
                                                    Number(room.mapIndex));
        }
    }
    r.Get("isInventory", room.isInventory);
    r.Get("isFactory", room.isFactory);
    r.Get("isTerminal", room.isTerminal);
    r.Get("isTutorial", room.isTutorial);
    r.Get("isMain", room.isMain);
    r.Get("toCampaign", room.toCampaign);
    r.Get("targetCampaign", room.targetCampaign);
    // Reading into a local keeps room.hubDoor empty when no door is read, which CheckKind relies
    // on to tell whether the room has one.
    hubDoorType door{};
    if (r.Get("hubDoor", door)) room.hubDoor = door;
    if (const Json* locks = r.Child("keyLocks")) {
        room.keyLocks = ReadLocks(*locks, r.PointerOf("keyLocks"), errors);
    }
    r.RejectUnknownKeys();
    // For a value that is not an object the fields are still defaults, so checking their
    // combinations would say nothing about the input.
    if (r.IsObject()) {
        CheckKind(room, campaign, r);
        CheckLocks(room, campaign, r.PointerOf("keyLocks"), errors);
    }
    return room;
}

// Leaves `out` alone when the key is absent or the colour is refused, so the default from HubLook
// stays. The length test admits only "#" and six digits, as in "#ff8800", and shuts out longer
// forms that could carry alpha.
void ReadTint(ObjectReader& r, std::string_view key, engine::Color& out) {
    std::string hex;
    if (!r.GetText(key, hex, kMaxNameChars)) return;
    // Tints multiply, so a translucent one would fade the room rather than colour it.
    const auto colour = hex.size() == 7 ? engine::Color::ParseHex(hex) : std::nullopt;
    if (!colour) {
        r.Errors().Add(r.PointerOf(key), "expected a colour \"#rrggbb\", got \"" + hex + "\"");
        return;
    }
    out = *colour;
}

HubLook ParseLook(const Json& value, const std::string& pointer, const std::filesystem::path& spritesDir,
                  ErrorSink& errors) {
    HubLook look;
    ObjectReader r(value, pointer, errors);
    ReadTint(r, "floor", look.floor);
    ReadTint(r, "walls", look.walls);
    ReadTint(r, "light", look.light);
    GetSpriteName(r, "hullTop", look.hullTop, spritesDir);
    GetSpriteName(r, "hullBottom", look.hullBottom, spritesDir);
    GetSpriteName(r, "sky", look.sky, spritesDir);
    r.RejectUnknownKeys();
    return look;
}

}  // namespace

HubDescription ParseHubDescription(const Json& document, const Content& content,
                                   const std::filesystem::path& spritesDir, ErrorSink& errors) {
    HubDescription hub;
    ObjectReader r(document, "", errors);
    // A missing or bad number does not stop the parse; the rooms are then compared with whatever
    // currentCampaign holds, so further errors may follow from this one.
    if (r.GetRequired("currentCampaign", hub.currentCampaign) && !IsCampaign(hub.currentCampaign)) {
        errors.Add(r.PointerOf("currentCampaign"), "a campaign number is 1 to 7");
    }
    if (const Json* look = r.Child("look")) {
        hub.look = ParseLook(*look, r.PointerOf("look"), spritesDir, errors);
    }
    std::vector<std::string> mainRooms;
    std::vector<std::pair<std::string, std::string>> mapsSeen;  // map name, room pointer
    for (std::size_t line = 0; line < HubDescription::kRowCount; ++line) {
        // The same index picks the row's key and its slot in hub.rows, so kHubRowNames must keep
        // the order of the rows.
        const std::string_view key = kHubRowNames[line];
        const std::string pointer = r.PointerOf(key);
        const Json* rooms = r.Child(key);
        if (rooms == nullptr) {
            // The test for an object keeps a document of the wrong type from also yielding one
            // missing-key error per row.
            if (r.IsObject()) errors.Add("", "missing key \"" + std::string(key) + "\"");
            continue;
        }
        if (!rooms->is_array()) {
            errors.Add(pointer, "expected an array, got " + DescribeJsonType(*rooms));
            continue;
        }
        std::int32_t cells = 0;
        for (std::size_t i = 0; i < rooms->size(); ++i) {
            const std::string at = ChildPointer(pointer, i);
            HubRoom room = ParseRoom((*rooms)[i], at, hub.currentCampaign, content, errors);
            cells += room.width;
            if (room.isMain) mainRooms.push_back(at);
            if (room.map) {
                // The loop does not stop at the first hit: a third room with the same map gets two
                // errors, one for each earlier room.
                for (const auto& [name, where] : mapsSeen) {
                    if (name == room.mapName) {
                        errors.Add(ChildPointer(at, "map"), "map \"" + name + "\" is also the map of " + where);
                    }
                }
                mapsSeen.emplace_back(room.mapName, at);
            }
            // The move comes last because the checks above still read the room's map name.
            hub.rows[line].push_back(std::move(room));
        }
        // A room that omits its width counts with the default of HubRoom. An empty row adds up to
        // 0 and is checked like the others.
        if (cells != HubDescription::kRowCells) {
            errors.Add(pointer, "the rooms of a row are " + Number(HubDescription::kRowCells) +
                                    " cells wide in all, these are " + Number(cells));
        }
    }
    // Starting at 1 leaves the first main room unreported and also means mainRooms[0] is read only
    // when it exists.
    for (std::size_t i = 1; i < mainRooms.size(); ++i) {
        errors.Add(ChildPointer(mainRooms[i], "isMain"), "a hub has one main room, the first is " + mainRooms[0]);
    }
    r.RejectUnknownKeys();
    return hub;
}

}  // namespace quon
