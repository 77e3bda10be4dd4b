/*
 * Holds one map description and changes it by whole copies. An edit runs as a closure on a copy of
 * the map, and the copy replaces the map only when the closure returns no reason against it. The
 * replaced map goes on the undo stack, and Undo and Redo then move whole maps between the two
 * stacks. Entities are looked up by index across the lists, so an edit that removes one must also
 * drop the key links that name it.
 */
#include "editor/map_editor.hpp"

#include <algorithm>
#include <utility>

#include "content/enum_names.hpp"
#include "content/kind_entries.hpp"

namespace quon {

namespace {

std::string Cell(std::int32_t x, std::int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool OnBoard(const MapDescription& map, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < map.XSize && y < map.YSize;
}

EditResult OffBoard(const MapDescription& map, std::int32_t x, std::int32_t y) {
    return "cell " + Cell(x, y) + " is outside the " + std::to_string(map.XSize) + "x" +
           std::to_string(map.YSize) + " board";
}

// The pointer leads into a list of the map passed in, so use it before that list grows or shrinks.
DroidDescription* FindIn(MapDescription& map, std::int32_t index) {
    for (auto list : kEntityLists) {
        for (DroidDescription& d : map.*list) {
            if (d.index == index) return &d;
        }
    }
    return nullptr;
}

// One above the highest index in use, so gaps are not filled: 0, 1 and 5 give 6, and a map without
// entities gives 0.
std::int32_t NextFreeIndex(const MapDescription& map) {
    std::int32_t next = 0;
    for (const DroidDescription* d : map.AllEntries()) next = std::max(next, d->index + 1);
    return next;
}

// The list a kind is grouped in, as the shipped maps group them; the loader takes any kind in
// any list, but a trap's gun line is drawn from the droids list.
std::size_t ListOf(DroidType type) {
    // The numbers are positions in kEntityLists, so they must change together with the order of
    // that table.
    switch (type) {
        case DroidType::blocked: return 1;
        case DroidType::card: return 3;
        case DroidType::secretCard: return 4;
        case DroidType::mine: return 5;
        case DroidType::linecard: return 7;
        default: return 0;
    }
}

// An index may stand at either end of a link, as the key or as the door, so both ends are
// compared.
void DropLinksOf(MapDescription& map, std::int32_t index) {
    std::erase_if(map.keyTileConnections,
                  [index](const KeyTileConnection& c) { return c.key == index || c.tile == index; });
}

template <class T>
EditResult Assign(const PropertyValue& value, T& field) {
    // The field's own type picks the alternative, and nothing is converted: an integer given for a
    // bool field is refused, and so is a bool given for an integer one. The field keeps its value
    // on refusal.
    const T* given = std::get_if<T>(&value);
    if (given == nullptr) return "the value is of the wrong type for this property";
    field = *given;
    return std::nullopt;
}

template <class E>
EditResult ReadEnum(const std::string& name, E& out) {
    // An unknown name leaves `out` as it was.
    if (std::optional<E> value = EnumFromName<E>(name)) {
        out = *value;
        return std::nullopt;
    }
    return "unknown value \"" + name + "\"";
}

template <class E>
EditResult AssignEnum(const PropertyValue& value, E& field) {
    std::string name;
    if (EditResult wrong = Assign(value, name)) return wrong;
    return ReadEnum(name, field);
}

}  // namespace

std::vector<EntityProperty> PropertiesOf(DroidType type) {
    using P = EntityProperty;
    std::vector<P> out{P::active};
    const KindEntry* row = FindKindEntry(type);
    // A kind without a row can still be switched on and off, but has nothing else to edit.
    if (row == nullptr) return out;
    if (!row->container && !row->door && !row->firesTriggers) out.push_back(P::facing);
    if (row->container || row->givesUpAKey) {
        out.insert(out.end(), {P::artifactType, P::lootAmount, P::schemeTier, P::device, P::mapKey,
                               P::note, P::alarmSupress, P::keyLink});
    }
    // The row's CheckFields value serves here to tell the kind, as it does for the radar below, so
    // giving another kind the same check would give it this property too.
    if (row->CheckFields == kind_checks::SecretCard) out.push_back(P::secretType);
    if (row->door) out.insert(out.end(), {P::blockColour, P::blockFull});
    if (row->firesTriggers) out.insert(out.end(), {P::artifactType, P::helpImage});
    if (row->CheckFields == kind_checks::Radar) out.push_back(P::radarRadius);
    return out;
}

MapEditor::MapEditor(const DeviceCatalogue& devices, const NoteCatalogue& notes, MapDescription map)
    : devices_(devices), notes_(notes), map_(std::move(map)) {}

// On an 8x6 board the hero starts at (0, 5) and the exit is at (7, 0).
MapDescription MapEditor::NewMap(std::int32_t width, std::int32_t height) {
    MapDescription map;
    map.name = "newmap";
    map.XSize = width;
    map.YSize = height;
    map.heroXPos = 0;
    map.heroYPos = height - 1;
    map.ExitX = width - 1;
    map.ExitY = 0;
    return map;
}

template <class Change>
EditResult MapEditor::Edit(Change change) {
    MapDescription next = map_;
    // The copy is simply dropped on refusal, so a change may write to it first and find its reason
    // to refuse later, as Resize does.
    if (EditResult refused = change(next)) return refused;
    // The old map must be moved out before the new one takes its place. An edit that is accepted
    // adds an undo step even if it set a value to what it already was.
    undo_.push_back(std::move(map_));
    map_ = std::move(next);
    // The maps waiting here do not hold the edit just made, so redoing one would lose it.
    redo_.clear();
    return std::nullopt;
}

EditResult MapEditor::Place(const Placeable& what, std::int32_t x, std::int32_t y,
                            std::int32_t* placed) {
    return Edit([&](MapDescription& map) -> EditResult {
        if (!OnBoard(map, x, y)) return OffBoard(map, x, y);
        if (std::holds_alternative<HeroStart>(what)) {
            map.heroXPos = x;
            map.heroYPos = y;
            return std::nullopt;
        }
        if (std::holds_alternative<ExitCell>(what)) {
            map.ExitX = x;
            map.ExitY = y;
            return std::nullopt;
        }
        const DroidType type = std::get<DroidType>(what);
        const KindEntry* row = FindKindEntry(type);
        // A kind needs both a row and a prefab to be placed.
        if (row == nullptr || row->prefab == nullptr) {
            return "a " + EnumLabel(type) + " is never built on a board";
        }
        DroidDescription entry;
        entry.xpos = x;
        entry.ypos = y;
        entry.droidType = type;
        auto& list = map.*kEntityLists[ListOf(type)];
        entry.index = NextFreeIndex(map);
        // With three entries in the list a trap must get index 3, even where the next free index
        // is 9. If an entity in any list already has 3, the trap is refused rather than given
        // another number. The size has to be read before the entry is added.
        if (type == DroidType::trap) {
            // A trap's index is its place in the droids list.
            entry.index = static_cast<std::int32_t>(list.size());
            if (FindIn(map, entry.index) != nullptr) {
                return "a trap here needs index " + std::to_string(entry.index) + ", which is taken";
            }
        }
        list.push_back(entry);
        // Written after the last check that can refuse, so a refused edit leaves the caller's
        // variable alone. Placing the hero's start or the exit does not write it either.
        if (placed != nullptr) *placed = entry.index;
        return std::nullopt;
    });
}

EditResult MapEditor::Move(std::int32_t index, std::int32_t x, std::int32_t y) {
    return Edit([&](MapDescription& map) -> EditResult {
        DroidDescription* entity = FindIn(map, index);
        if (entity == nullptr) return "no entity with index " + std::to_string(index);
        if (!OnBoard(map, x, y)) return OffBoard(map, x, y);
        entity->xpos = x;
        entity->ypos = y;
        return std::nullopt;
    });
}

EditResult MapEditor::Remove(std::int32_t index) {
    return Edit([&](MapDescription& map) -> EditResult {
        bool found = false;
        for (auto list : kEntityLists) {
            // The erase stands left of the `||` so that it runs on every list; with `found` first,
            // the lists after a match would be skipped.
            found = std::erase_if(map.*list, [index](const DroidDescription& d) { return d.index == index; }) > 0 ||
                    found;
        }
        if (!found) return "no entity with index " + std::to_string(index);
        DropLinksOf(map, index);
        return std::nullopt;
    });
}

EditResult MapEditor::Resize(std::int32_t width, std::int32_t height) {
    return Edit([&](MapDescription& map) -> EditResult {
        if (width < 1 || height < 1 || width > MapDescription::kMaxBoardSide ||
            height > MapDescription::kMaxBoardSide) {
            return "a board side is 1 to " + std::to_string(MapDescription::kMaxBoardSide) + " cells";
        }
        // The new size goes in before the checks because OnBoard measures against the map's own
        // size. If the hero or the exit then fails, Edit throws the resized copy away.
        map.XSize = width;
        map.YSize = height;
        if (!OnBoard(map, map.heroXPos, map.heroYPos)) {
            return "the hero's start " + Cell(map.heroXPos, map.heroYPos) + " would fall off the board";
        }
        if (!OnBoard(map, map.ExitX, map.ExitY)) {
            return "the exit " + Cell(map.ExitX, map.ExitY) + " would fall off the board";
        }
        for (auto list : kEntityLists) {
            std::erase_if(map.*list, [&](const DroidDescription& d) {
                if (OnBoard(map, d.xpos, d.ypos)) return false;
                // Links live in a list of their own, so dropping them does not disturb the entity
                // list being filtered.
                DropLinksOf(map, d.index);
                return true;
            });
        }
        // A floor piece is removed whole, not shortened. On a width of 10, a piece with 7 and 3 as
        // its first and last numbers ends at 10 and stays, while one with 8 and 3 reaches 11 and
        // goes.
        std::erase_if(map.tileReplaces, [&](const std::array<float, 4>& piece) {
            return piece[0] + piece[3] > static_cast<float>(width) || piece[1] >= static_cast<float>(height);
        });
        return std::nullopt;
    });
}

EditResult MapEditor::SetProperty(std::int32_t index, EntityProperty property, const PropertyValue& value) {
    return Edit([&](MapDescription& map) -> EditResult {
        DroidDescription* entity = FindIn(map, index);
        if (entity == nullptr) return "no entity with index " + std::to_string(index);
        const std::vector<EntityProperty> allowed = PropertiesOf(entity->droidType);
        // SetOn does not look at the kind again, so this is the check that keeps, for example, a
        // radar radius off a door.
        if (std::ranges::find(allowed, property) == allowed.end()) {
            return "a " + EnumLabel(entity->droidType) + " has no such property";
        }
        return SetOn(map, *entity, property, value);
    });
}

// `entity` must belong to `map`: a key link is stored in the map's list of links, not in the
// entity, and the door is looked up there.
EditResult MapEditor::SetOn(MapDescription& map, DroidDescription& entity, EntityProperty property,
                            const PropertyValue& value) const {
    using P = EntityProperty;
    switch (property) {
        case P::active: return Assign(value, entity.active);
        case P::facing: return Assign(value, entity.lookR);
        case P::blockFull: return Assign(value, entity.isBlockFull);
        case P::artifactType: return AssignEnum(value, entity.artifactType);
        case P::secretType: return AssignEnum(value, entity.secretType);
        case P::blockColour: return AssignEnum(value, entity._BlockType);
        case P::helpImage: return Assign(value, entity.droidHelpImage);
        case P::lootAmount: return Assign(value, entity.lootAmount);
        case P::schemeTier: return Assign(value, entity.QuonSchemeTier);
        case P::alarmSupress: return Assign(value, entity.alarmSupressFactor);
        case P::radarRadius: return Assign(value, entity.RadarRadius);
        case P::mapKey: return Assign(value, entity.mapKey);
        case P::device: {
            std::string name;
            if (EditResult wrong = Assign(value, name)) return wrong;
            const NinjaDevice* device = devices_.Find(name);
            // An empty name clears the device, so a failed lookup is an error only for a name that
            // was given.
            if (!name.empty() && device == nullptr) return "unknown device \"" + name + "\"";
            entity.ninjaDevice = device != nullptr ? *device : NinjaDevice{};
            return std::nullopt;
        }
        case P::note: {
            std::int32_t id = 0;
            if (EditResult wrong = Assign(value, id)) return wrong;
            // ID 0 clears the note and is not looked up.
            NoteRef note = id != 0 ? notes_.Find(id) : nullptr;
            if (id != 0 && !note) return "unknown note " + std::to_string(id);
            entity.note = std::move(note);
            return std::nullopt;
        }
        case P::keyLink: {
            std::int32_t door = 0;
            if (EditResult wrong = Assign(value, door)) return wrong;
            // -1 unlinks the key. Any other number must name an entity whose row marks it as a
            // door, and this is settled before the old link is touched.
            if (door != -1) {
                const DroidDescription* entry = FindIn(map, door);
                const KindEntry* row = entry != nullptr ? FindKindEntry(entry->droidType) : nullptr;
                if (row == nullptr || !row->door) return "entity " + std::to_string(door) + " is not a locked door";
            }
            // A key opens one door.
            const std::int32_t key = entity.index;
            // Links are matched by key alone, so several keys may share a door. With links 4 to 9
            // and 5 to 9, setting key 4 to door 7 leaves 5 to 9 and adds 4 to 7.
            std::erase_if(map.keyTileConnections, [key](const KeyTileConnection& c) { return c.key == key; });
            if (door != -1) map.keyTileConnections.emplace_back(key, door);
            return std::nullopt;
        }
    }
    return "no such property";
}

EditResult MapEditor::SetMapField(MapField field, const PropertyValue& value) {
    return Edit([&](MapDescription& map) -> EditResult {
        const std::int32_t* number = std::get_if<std::int32_t>(&value);
        const std::string* text = std::get_if<std::string>(&value);
        const bool* flag = std::get_if<bool>(&value);
        // One of the three pointers is set at most, and this makes sure it is the one the switch
        // below dereferences. A new field that is not text needs its own branch here, or its
        // values will be refused.
        const bool typed = field == MapField::complexity ? number != nullptr
                           : field == MapField::heroFacing ? flag != nullptr
                                                           : text != nullptr;
        if (!typed) return "the value is of the wrong type for this field";
        switch (field) {
            case MapField::name: map.name = *text; break;
            case MapField::title: map.title = *text; break;
            case MapField::description: map.description = *text; break;
            case MapField::complexity: map.complexity = *number; break;
            // The one field that can still be refused once its type is right, since the text must
            // name a known floor.
            case MapField::floor: return ReadEnum(*text, map._tileType);
            case MapField::heroFacing: map.heroLookR = *flag; break;
        }
        return std::nullopt;
    });
}

bool MapEditor::Undo() {
    if (undo_.empty()) return false;
    // The current map is kept for Redo before it is replaced. Undo and Redo bypass Edit, which
    // would clear the redo stack and break a chain of steps.
    redo_.push_back(std::move(map_));
    map_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool MapEditor::Redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(map_));
    map_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}

}  // namespace quon
