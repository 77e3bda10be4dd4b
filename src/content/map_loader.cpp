/*
 * Turns the JSON of one map into a MapDescription and reports what is wrong with it by JSON
 * pointer. ParseMapDescription works in two passes: the parse functions read the fields and check
 * their shape, then MapRules checks what depends on several fields or entries together, such as
 * cells on the board, unique indexes and key links. The second pass runs only when the first added
 * no error, so the rules work on complete lists. A map is returned either way, and problems travel
 * only through the ErrorSink.
 */
#include "content/map_loader.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "content/kind_entries.hpp"

namespace quon {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The row of a kind; an unknown value (refused where it is read) answers as no kind at all.
const KindEntry& KindRow(DroidType type) {
    // Static, because a reference to it is returned and must stay valid after the call. Callers
    // can then read a flag straight off the result without testing for null.
    static constexpr KindEntry kNone{};
    const KindEntry* row = FindKindEntry(type);
    return row != nullptr ? *row : kNone;
}

bool FiresTriggers(DroidType type) { return KindRow(type).firesTriggers; }

}  // namespace

// Builds the key from whatever fields could be read; the others keep the defaults of MapKey.
// RejectUnknownKeys is handed no list of names, so it comes after the last read, and a new field
// needs its own read above it. The other object parsers here follow the same order.
MapKey ParseMapKey(const Json& value, const std::string& pointer, ErrorSink& errors) {
    MapKey key;
    ObjectReader r(value, pointer, errors);
    r.Get("isCampaignKey", key.isCampaignKey);
    r.Get("campaign", key.campaign);
    r.Get("map", key.map);
    r.RejectUnknownKeys();
    return key;
}

namespace {

// Reads one entity entry, whichever of the eight lists it stands in. Field values are taken as
// they come; whether they suit the kind or the loot is left to MapRules. An entry with errors is
// still returned, since the errors it added already keep the rules from running on it.
DroidDescription ParseEntry(const Json& value, const std::string& pointer,
                            const DeviceCatalogue& devices, const NoteCatalogue& notes,
                            ErrorSink& errors) {
    DroidDescription d;
    ObjectReader r(value, pointer, errors);
    r.Get("xpos", d.xpos);
    r.Get("ypos", d.ypos);
    r.Get("lookR", d.lookR);
    r.Get("index", d.index);
    r.Get("droidType", d.droidType);
    r.Get("artifactType", d.artifactType);
    r.Get("QuonSchemeTier", d.QuonSchemeTier);
    r.Get("active", d.active);
    r.Get("alarmSupressFactor", d.alarmSupressFactor);
    r.Get("lookD", d.lookD);
    r.Get("lootAmount", d.lootAmount);
    std::string deviceName;
    if (r.GetText("ninjaDevice", deviceName, kMaxNameChars)) {
        // The file holds only the device's name, and the entry gets its own copy of the
        // catalogue's device. If the name is unknown, ninjaDevice stays default-constructed with
        // an empty Name, which elsewhere means no device, so the error added here is the only
        // trace of the bad name.
        if (const NinjaDevice* device = devices.Find(deviceName)) {
            d.ninjaDevice = *device;
        } else {
            errors.Add(r.PointerOf("ninjaDevice"), "unknown device " + Quoted(deviceName));
        }
    }
    if (const Json* key = r.Child("mapKey")) {
        d.mapKey = ParseMapKey(*key, r.PointerOf("mapKey"), errors);
    }
    r.Get("secretType", d.secretType);
    std::int32_t noteId = 0;
    // Notes are looked up by number, and only when the field was read. Without that condition the
    // initial noteId of 0 would be looked up for entries that have no note at all.
    if (r.Get("note", noteId)) {
        d.note = notes.Find(noteId);
        if (!d.note) {
            errors.Add(r.PointerOf("note"), "unknown note " + std::to_string(noteId));
        }
    }
    r.Get("isBlockFull", d.isBlockFull);
    r.Get("_BlockType", d._BlockType);
    r.GetText("droidHelpImage", d.droidHelpImage, kMaxNameChars);
    r.Get("RadarRadius", d.RadarRadius);
    r.RejectUnknownKeys();
    return d;
}

// Floor pieces are authored as numbers but count cells: a fraction would be cut off unseen, and
// a huge value would not even fit the cell arithmetic.
bool ReadCellNumber(const Json& value, const std::string& pointer, ErrorSink& errors, float& out) {
    // 1 << 24 is 16777216. Staying within it means the cast to float below loses nothing, and the
    // later casts to int32 in CheckTileReplaces cannot overflow.
    constexpr double kLargest = 1 << 24;  // every whole number up to here is exact as a float
    if (!value.is_number()) {
        errors.Add(pointer, "expected number, got " + DescribeJsonType(value));
        return false;
    }
    const double number = value.get<double>();
    // trunc drops the fraction, so 2.5 becomes 2 and is refused, while 2.0 passes as the whole
    // number it is. Negative whole numbers pass here as well; CheckTileReplaces judges them,
    // knowing which of the four values it is looking at.
    if (number != std::trunc(number)) {
        errors.Add(pointer, "expected a whole number of cells, got " + value.dump());
        return false;
    }
    if (std::fabs(number) > kLargest) {
        errors.Add(pointer, "number " + value.dump() + " is out of range (at most " +
                                std::to_string(static_cast<std::int64_t>(kLargest)) + " either way)");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// Returns the piece only if all four numbers are usable. On nullopt ParseList leaves the piece
// out, and the reason has already been added to errors.
std::optional<std::array<float, 4>> ParseTileReplace(const Json& value, const std::string& pointer,
                                                     ErrorSink& errors) {
    if (!value.is_array() || value.size() != 4) {
        errors.Add(pointer, "expected [x, y, variant, width], got " +
                                (value.is_array() ? "an array of " + std::to_string(value.size())
                                                  : DescribeJsonType(value)));
        return std::nullopt;
    }
    std::array<float, 4> v{};
    bool ok = true;
    for (std::size_t i = 0; i < 4; ++i) {
        // The call stands before "&& ok" so that it runs for every element even after a failure.
        // With [1, 2.5, "a", 2] both the second and the third element are reported in one go; the
        // other way round the loop would stop reading after the 2.5.
        ok = ReadCellNumber(value[i], ChildPointer(pointer, i), errors, v[i]) && ok;
    }
    return ok ? std::optional(v) : std::nullopt;
}

// Both ends are required because a missing one would stay 0, and 0 can be the index of a real
// entry: the link would silently join the wrong things. Whether the two indexes exist is checked
// later, in CheckConnections.
KeyTileConnection ParseConnection(const Json& value, const std::string& pointer,
                                  ErrorSink& errors) {
    KeyTileConnection c;
    ObjectReader r(value, pointer, errors);
    r.GetRequired("key", c.key);
    r.GetRequired("tile", c.tile);
    r.RejectUnknownKeys();
    return c;
}

// Reads every item of the list at `key`; a list longer than `limit` is reported and not read.
template <class T, class Parse>
void ParseList(ObjectReader& r, std::string_view key, std::vector<T>& out, std::size_t limit,
               Parse parse) {
    // An absent list is no error and leaves out as it was, which for a new map is empty.
    const Json* list = r.Child(key);
    if (list == nullptr) {
        return;
    }
    const std::string pointer = r.PointerOf(key);
    if (!list->is_array()) {
        r.Errors().Add(pointer, "expected array, got " + DescribeJsonType(*list));
        return;
    }
    // The size is compared before any item is parsed, so an oversized list costs one message and
    // no item work. A list of exactly limit entries is still accepted.
    if (list->size() > limit) {
        r.Errors().Add(pointer, "holds " + std::to_string(list->size()) + " entries; a map has at most " +
                                    std::to_string(limit));
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // parse returns an optional, and an empty one is skipped. Skipping shifts the later items,
        // so positions in out match those in the document only when nothing was dropped. MapRules
        // builds its pointers from these positions, which holds because a dropped item comes with
        // an error and the rules then do not run.
        if (auto item = parse((*list)[i], ChildPointer(pointer, i))) {
            out.push_back(std::move(*item));
        }
    }
}

// The map's rules that the structure alone cannot show. Every entry is checked, active or
// not, so that switching an entry on never reveals a broken one.
class MapRules {
public:
    MapRules(const MapDescription& map, const NoteCatalogue& notes, ErrorSink& errors)
        : map_(map), notes_(notes), errors_(errors) {}

    // The order matters. The board sides come first because the cell checks compare against them,
    // and a bad side ends the checking, as it would otherwise put many sound cells outside the
    // board. The entries come before the connections because CheckEntry fills indexAt_, which
    // CheckConnections searches.
    void Check() {
        // The || stops at the first bad side, so a wrong XSize is reported without a word on YSize
        // until it is corrected.
        if (!CheckSide("/XSize", map_.XSize, "wide") || !CheckSide("/YSize", map_.YSize, "high")) {
            return;
        }
        CheckCell("/heroXPos", map_.heroXPos, map_.heroYPos, "hero start");
        CheckCell("/ExitX", map_.ExitX, map_.ExitY, "exit");
        for (std::size_t l = 0; l < MapDescription::kEntityListCount; ++l) {
            const auto& list = map_.*kEntityLists[l];
            for (std::size_t i = 0; i < list.size(); ++i) {
                // The pointer is built from the list's name and the position in it, for example
                // "/mines5/3" for the fourth entry of mines5.
                CheckEntry(list[i], l, i,
                           ChildPointer(ChildPointer("", kEntityListNames[l]), i));
            }
        }
        CheckConnections();
        CheckTileReplaces();
    }

private:
    bool CheckSide(const std::string& pointer, std::int32_t cells, std::string_view dimension) {
        if (cells < 1) {
            errors_.Add(pointer, "the board needs at least one cell");
            return false;
        }
        if (cells > MapDescription::kMaxBoardSide) {
            errors_.Add(pointer, "the board is " + std::to_string(cells) + " cells " + std::string(dimension) +
                                     "; at most " + std::to_string(MapDescription::kMaxBoardSide) +
                                     " are allowed");
            return false;
        }
        return true;
    }

    bool CheckCell(const std::string& pointer, std::int32_t x, std::int32_t y,
                   std::string_view what) {
        // Cells count from 0, so a 5x4 board runs from (0, 0) to (4, 3), and (5, 0) is refused.
        if (x >= 0 && y >= 0 && x < map_.XSize && y < map_.YSize) {
            return true;
        }
        errors_.Add(pointer, std::string(what) + " cell (" + std::to_string(x) + ", " +
                                 std::to_string(y) + ") is outside the " +
                                 std::to_string(map_.XSize) + "x" + std::to_string(map_.YSize) +
                                 " board");
        return false;
    }

    void CheckEntry(const DroidDescription& d, std::size_t list, std::size_t position,
                    const std::string& pointer) {
        // Only active entries on the board are compared for shared cells. An inactive entry may
        // wait on the cell of another without a warning.
        if (CheckCell(pointer, d.xpos, d.ypos, "entity") && d.active) {
            WarnOnSharedCell(d, pointer);
        }
        // emplace keeps the first entry with an index and does not replace it. A later duplicate
        // is reported with the pointer of that first one, and the connection checks see only the
        // first.
        auto [seen, fresh] = indexAt_.emplace(d.index, std::make_pair(pointer, &d));
        if (!fresh) {
            errors_.Add(ChildPointer(pointer, "index"), "duplicate index " +
                                                            std::to_string(d.index) + " (also at " +
                                                            seen->second.first + ")");
        }
        // The upper bound keeps totals small: 4096 entries of 10000 each come to 40960000, well
        // within an int32.
        if (d.lootAmount < 0 || d.lootAmount > MapDescription::kMaxLootAmount) {
            errors_.Add(ChildPointer(pointer, "lootAmount"),
                        "lootAmount " + std::to_string(d.lootAmount) + " is outside 0 to " +
                            std::to_string(MapDescription::kMaxLootAmount));
        }
        // Rules that belong to one kind live in its row of the kind table. A kind without such
        // rules has a null CheckFields, hence the test before the call.
        if (const KindEntry* kind = FindKindEntry(d.droidType); kind != nullptr && kind->CheckFields != nullptr) {
            kind->CheckFields({map_, d, list, position, pointer, errors_});
        }
        if (d.alarmSupressFactor < 0) {
            errors_.Add(ChildPointer(pointer, "alarmSupressFactor"),
                        "alarmSupressFactor " + std::to_string(d.alarmSupressFactor) +
                            " is negative (it counts the alarms removed; 0 removes all)");
        }
        CheckArtifact(d, pointer);
    }

    // Legal, but rarely meant: the hero starts inside the entity, or two entities stand as one.
    void WarnOnSharedCell(const DroidDescription& d, const std::string& pointer) {
        const std::string cell = "(" + std::to_string(d.xpos) + ", " + std::to_string(d.ypos) + ")";
        if (d.xpos == map_.heroXPos && d.ypos == map_.heroYPos) {
            errors_.Warn(pointer, "entity stands on the hero's start cell " + cell);
        }
        // The map keeps the first active entry of a cell, so with three entities on one cell the
        // second and the third both name the first.
        auto [first, fresh] = activeAt_.emplace(std::make_pair(d.xpos, d.ypos), pointer);
        if (!fresh) {
            errors_.Warn(pointer, "entity shares cell " + cell + " with " + first->second);
        }
    }

    // Two questions, one switch each: whether this loot fits the kind of entity, then whether the
    // entry carries the data that the loot needs. A new artifact type that needs data of its own
    // belongs in the second switch, where the default accepts it unchecked.
    void CheckArtifact(const DroidDescription& d, const std::string& pointer) {
        const std::string artifactPointer = ChildPointer(pointer, "artifactType");
        const std::string artifact = EnumLabel(d.artifactType);
        // Loot on a kind that is no container loads: such an entity never hands it over, yet the
        // map's resource count includes it, as it includes every active entry.
        switch (d.artifactType) {
            case ArtifactType::DroidHelp:
            case ArtifactType::ExitTrigger:
            case ArtifactType::ScenarioTrigger:
                // The mismatch is an error in this direction only. A trigger artifact on an entity
                // that cannot fire is refused, while a linecard with other loot merely gets the
                // warning below and the map still loads.
                if (!FiresTriggers(d.droidType)) {
                    errors_.Add(artifactPointer, artifact + " needs a linecard");
                }
                break;
            default:
                if (FiresTriggers(d.droidType)) {
                    errors_.Warn(artifactPointer, "a linecard of " + artifact +
                                                      " never fires (it fires as DroidHelp, ExitTrigger or ScenarioTrigger)");
                }
                break;
        }
        switch (d.artifactType) {
            case ArtifactType::QuonScheme:
                // The tier is an index into schemePart, counted from 0: a device with 3 parts
                // accepts 0 to 2. The field defaults to 1, so an entry that leaves the tier out
                // needs a device with at least two parts.
                if (d.ninjaDevice.Name.empty()) {
                    errors_.Add(pointer, "a QuonScheme entry needs a ninjaDevice");
                } else if (d.QuonSchemeTier < 0 ||
                           static_cast<std::size_t>(d.QuonSchemeTier) >=
                               d.ninjaDevice.schemePart.size()) {
                    errors_.Add(ChildPointer(pointer, "QuonSchemeTier"),
                                "device " + Quoted(d.ninjaDevice.Name) + " has no scheme part " +
                                    std::to_string(d.QuonSchemeTier) + " (it has " +
                                    std::to_string(d.ninjaDevice.schemePart.size()) + ")");
                }
                break;
            case ArtifactType::QuonMapKey:
                if (!d.mapKey) {
                    errors_.Add(pointer, "a QuonMapKey entry needs a mapKey");
                }
                break;
            case ArtifactType::QuonNote:
                // The null test has to come first, as the branch after it reads the note's ID. A
                // note that exists must also be in the tovinNotes list to be carried as loot.
                if (!d.note) {
                    errors_.Add(pointer, "a QuonNote entry needs a note");
                } else if (notes_.ListOf(d.note->ID) != "tovinNotes") {
                    errors_.Add(ChildPointer(pointer, "note"),
                                "note " + std::to_string(d.note->ID) +
                                    " is not one of the tovinNotes");
                }
                break;
            case ArtifactType::DroidHelp:
                if (d.droidHelpImage.empty()) {
                    errors_.Add(pointer, "a DroidHelp sensor needs a droidHelpImage");
                }
                break;
            case ArtifactType::ExitTrigger:
                // The reverse of DroidHelp, which must have an image. ScenarioTrigger falls to the
                // default and may go either way.
                if (!d.droidHelpImage.empty()) {
                    errors_.Add(ChildPointer(pointer, "droidHelpImage"),
                                "an ExitTrigger sensor has no droidHelpImage");
                }
                break;
            default: break;
        }
    }

    // Checks each link by itself, then looks for keys and doors that were left without a partner.
    // The two local maps record the links from either end: doorOfKey holds the last door given to
    // a key, keyOfDoor the first key given to a door.
    void CheckConnections() {
        std::map<std::int32_t, std::int32_t> doorOfKey;
        std::map<std::int32_t, std::int32_t> keyOfDoor;
        for (std::size_t i = 0; i < map_.keyTileConnections.size(); ++i) {
            const auto& c = map_.keyTileConnections[i];
            const std::string pointer = ChildPointer("/keyTileConnections", i);
            // Testing for equality reports the surplus once, at the seventh link (i = 6), instead
            // of at every link after it. The surplus links still go through the checks below.
            if (i == static_cast<std::size_t>(MapDescription::kMaxKeyLinks)) {
                // Each link is told apart by a key colour and lock shape of its own.
                errors_.Add(pointer, "a map has at most " + std::to_string(MapDescription::kMaxKeyLinks) +
                                         " key links, one per key colour");
            }
            const auto key = indexAt_.find(c.key);
            const auto door = indexAt_.find(c.tile);
            // The branches form one chain, so the key end gets at most one finding here, and the
            // later branches can follow the entry's pointer because the first has ruled out a
            // missing entry. The door end has its own chain below, so a link can be reported at
            // both ends.
            if (key == indexAt_.end()) {
                errors_.Add(ChildPointer(pointer, "key"),
                            "no entry with index " + std::to_string(c.key));
            } else if (!GivesUpAKey(key->second.second->droidType)) {
                // The model links any entity; only a blast or a hack that takes it opens the door.
                errors_.Warn(ChildPointer(pointer, "key"),
                             "key entry " + std::to_string(c.key) + " is a " +
                                 EnumLabel(key->second.second->droidType) +
                                 ", which is rarely a key: the link takes no colour, and door " +
                                 std::to_string(c.tile) + " opens only if a blast or a hack takes it");
            } else if (!KindRow(key->second.second->droidType).container &&
                       key->second.second->artifactType == ArtifactType::none) {
                // A hacked droid only unblocks through the loot it carries.
                errors_.Add(ChildPointer(pointer, "key"),
                            "key entry " + std::to_string(c.key) +
                                " is a droid that carries nothing (artifactType none)");
            } else if (!key->second.second->active) {
                // Only a warning, since the link itself is well formed and the entry is merely
                // switched off.
                errors_.Warn(ChildPointer(pointer, "key"), "key entry " + std::to_string(c.key) +
                                                               " is not active: its door never opens");
            }
            if (door == indexAt_.end()) {
                errors_.Add(ChildPointer(pointer, "tile"),
                            "no entry with index " + std::to_string(c.tile));
            } else if (!KindRow(door->second.second->droidType).door) {
                errors_.Add(ChildPointer(pointer, "tile"),
                            "entry " + std::to_string(c.tile) + " is a " +
                                EnumLabel(door->second.second->droidType) +
                                ", not a locked door (blocked)");
            } else if (!door->second.second->active) {
                errors_.Warn(ChildPointer(pointer, "tile"),
                             "door " + std::to_string(c.tile) + " is not active: its key opens nothing");
            } else if (door->second.second->isBlockFull) {
                errors_.Warn(ChildPointer(pointer, "tile"),
                             "door " + std::to_string(c.tile) +
                                 " is a full block: it shows no lock in its key's colour");
            }
            // An entity holds one door link: the last one it is given.
            auto [other, fresh] = doorOfKey.emplace(c.key, c.tile);
            // With links 5 to 9 and then 5 to 12, the second emplace fails, the warning names door
            // 9, and the record moves on to 12. Repeating the same pair gives no warning.
            if (!fresh && other->second != c.tile) {
                errors_.Warn(ChildPointer(pointer, "key"),
                             "entry " + std::to_string(c.key) + " is already the key of door " +
                                 std::to_string(other->second) + ": a key opens one door, the last linked (door " +
                                 std::to_string(c.tile) + ")");
                other->second = c.tile;
            }
            // A lock shows one key's colour and shape, the last drawn.
            auto [opener, first] = keyOfDoor.emplace(c.tile, c.key);
            // Unlike doorOfKey, the record is not moved on. If keys 1, 2 and 3 all open door 9,
            // the warnings for 2 and 3 both name key 1.
            if (!first && opener->second != c.key) {
                errors_.Warn(ChildPointer(pointer, "tile"),
                             "door " + std::to_string(c.tile) + " already opens with key " +
                                 std::to_string(opener->second) + ": either key opens it, and its lock shows the "
                                 "colour of one only");
            }
        }
        // A key mark promises a door, and a lock a key.
        for (const auto& [index, entry] : indexAt_) {
            const DroidDescription& d = *entry.second;
            // This can be decided only after all links are recorded, because a key's link may
            // stand anywhere in the list. It holds for inactive entries too, while the door test
            // below passes over inactive doors and full blocks, which show no lock.
            if (d.artifactType == ArtifactType::access && !doorOfKey.contains(index)) {
                errors_.Add(ChildPointer(entry.first, "artifactType"),
                            "entry " + std::to_string(index) +
                                " carries a key (access) that no keyTileConnections entry links to a door");
            }
            if (KindRow(d.droidType).door && d.active && !d.isBlockFull && !keyOfDoor.contains(index)) {
                errors_.Warn(entry.first, "door " + std::to_string(index) +
                                              " shows a lock that no key opens (a wall is drawn with isBlockFull)");
            }
        }
    }

    // Pieces the board would not draw are ignored, as the mission ignores them, and said so.
    void CheckTileReplaces() {
        const bool roomHasPieces =
            map_._tileType == hubDoorType::Power || map_._tileType == hubDoorType::Reactor;
        for (std::size_t i = 0; i < map_.tileReplaces.size(); ++i) {
            const auto& v = map_.tileReplaces[i];  // whole numbers within float precision
            // These casts drop nothing: ReadCellNumber let only whole numbers up to 16777216
            // either way into the array.
            const auto x = static_cast<std::int32_t>(v[0]);
            const auto y = static_cast<std::int32_t>(v[1]);
            const auto variant = static_cast<std::int32_t>(v[2]);
            const auto width = static_cast<std::int32_t>(v[3]);
            const std::string pointer = ChildPointer("/tileReplaces", i);
            if (!roomHasPieces) {
                errors_.Warn(pointer, "a " + EnumLabel(map_._tileType) +
                                          " room has no floor pieces; this one is ignored");
                continue;
            }
            // The width is tested before the variant and the position, so an ignored piece cannot
            // also raise an error that would refuse the map.
            if (width != 2 && width != 3) {
                errors_.Warn(ChildPointer(pointer, 3), "a floor piece is 2 or 3 cells wide; this one (" +
                                                           std::to_string(width) + ") is ignored");
                continue;
            }
            if (variant < 0) {
                errors_.Add(ChildPointer(pointer, 2), "the variant cannot be negative");
            }
            // A piece covers width cells to the right from x and a single row. On a board 10 cells
            // wide, a piece of width 3 fits at x = 7, as 7 + 3 is 10, but not at x = 8.
            if (!(x >= 0 && y >= 0 && x + width <= map_.XSize && y < map_.YSize)) {
                errors_.Add(pointer, "floor piece at (" + std::to_string(x) + ", " +
                                         std::to_string(y) + ") of width " +
                                         std::to_string(width) + " leaves the board");
            }
        }
    }

    const MapDescription& map_;
    const NoteCatalogue& notes_;
    ErrorSink& errors_;
    // Maps an entry's index to its JSON pointer and its address. The addresses point into the
    // lists of map_, so those must not grow or move while the rules run.
    std::map<std::int32_t, std::pair<std::string, const DroidDescription*>> indexAt_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> activeAt_;  // first active entry per cell
};

}  // namespace

bool GivesUpAKey(DroidType type) { return KindRow(type).givesUpAKey; }

// Reading goes on after an error, so one call reports as many problems as it can. The caller must
// look at errors before using the result, because a faulty document still yields a partly filled
// map.
MapDescription ParseMapDescription(const Json& document, const DeviceCatalogue& devices,
                                   const NoteCatalogue& notes, ErrorSink& errors) {
    MapDescription m;
    // The sink may already hold errors when this is called. Comparing with the count at the start
    // makes the rules depend on this document alone.
    const std::size_t before = errors.Count();
    ObjectReader r(document, "", errors);
    r.GetText("name", m.name, kMaxNameChars);
    r.GetText("title", m.title, kMaxNameChars);
    r.Get("complexity", m.complexity);
    r.GetText("description", m.description, kMaxDescriptionChars);
    r.Get("isTutorial", m.isTutorial);
    r.Get("showResources", m.showResources);
    r.Get("showAlarms", m.showAlarms);
    r.Get("isMain", m.isMain);
    r.Get("episode", m.episode);
    r.Get("index", m.index);
    r.Get("XSize", m.XSize);
    r.Get("YSize", m.YSize);
    r.Get("heroXPos", m.heroXPos);
    r.Get("heroYPos", m.heroYPos);
    r.Get("ExitX", m.ExitX);
    r.Get("ExitY", m.ExitY);
    r.Get("heroLookR", m.heroLookR);
    r.Get("cardsToUnlock", m.cardsToUnlock);
    // The entity bound holds for the eight lists together.
    std::size_t entities = 0;
    // The entries are counted before any is parsed, so a map over the bound is refused without
    // building them. Each list alone could pass: eight lists of 600 make 4800, over the 4096
    // allowed together. A value that is not an array counts as 0 here and is reported by
    // ParseList.
    for (std::string_view name : kEntityListNames) {
        const Json* list = r.Child(name);
        entities += list != nullptr && list->is_array() ? list->size() : 0;
    }
    if (entities > MapDescription::kMaxEntities) {
        // The empty pointer stands for the whole document, as no single list is at fault. The
        // eight lists stay empty, but the connections, floor pieces and room type below are still
        // read and checked for shape.
        errors.Add("", std::to_string(entities) + " entity entries; a map has at most " +
                           std::to_string(MapDescription::kMaxEntities));
    } else {
        for (std::size_t l = 0; l < MapDescription::kEntityListCount; ++l) {
            // Name and member are picked by the same l, so kEntityListNames and kEntityLists must
            // keep the same order, or entries would land in the wrong list.
            ParseList(r, kEntityListNames[l], m.*kEntityLists[l], MapDescription::kMaxEntities,
                      [&](const Json& v, const std::string& p) {
                          // ParseEntry always yields an entry; the optional only gives ParseList
                          // the form it expects.
                          return std::optional(ParseEntry(v, p, devices, notes, errors));
                      });
        }
    }
    ParseList(r, "keyTileConnections", m.keyTileConnections,
              MapDescription::kMaxKeyTileConnections, [&](const Json& v, const std::string& p) {
                  return std::optional(ParseConnection(v, p, errors));
              });
    ParseList(r, "tileReplaces", m.tileReplaces, MapDescription::kMaxFloorPieces,
              [&](const Json& v, const std::string& p) { return ParseTileReplace(v, p, errors); });
    r.Get("_tileType", m._tileType);
    r.RejectUnknownKeys();
    // After a shape error some fields hold defaults and some items are missing, and the rules
    // would report consequences of that, such as a link to an entry that was never read.
    if (errors.Count() == before) {
        MapRules(m, notes, errors).Check();
    }
    return m;
}

}  // namespace quon
