#pragma once

// The map editor's model: a map description being edited, the edits on it, and their undo and
// redo. Entities are named by their index, unique over the eight lists, as key links and the
// rules name them. An edit the map cannot take (a cell off the board, a property the entity's
// kind has not) is refused with a reason and changes nothing, and leaves nothing to undo.
//
// Resizing clips: the entities and floor pieces that fall off the new board are removed with
// the key links that name them, in the one edit; the hero's start and the exit must stay on the
// board, so a resize that would drop either is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/devices/device_catalogue.hpp"
#include "content/map_description.hpp"
#include "content/note_catalogue.hpp"

namespace quon {

// What the palette places: the two cells every map has, or an entity of a kind.
struct HeroStart {};
struct ExitCell {};
using Placeable = std::variant<HeroStart, ExitCell, DroidType>;

// An entity's editable properties beyond its cell.
enum class EntityProperty : std::uint8_t {
    active,          // bool
    facing,          // bool, true faces right
    artifactType,    // ArtifactType name
    lootAmount,      // integer
    schemeTier,      // integer: the device's scheme part
    device,          // device name, "" = none
    mapKey,          // MapKey, or none
    note,            // note ID, 0 = none
    alarmSupress,    // integer: alarms an alarmSupress removes, 0 all
    secretType,      // SecretType name
    blockColour,     // blockType name
    blockFull,       // bool
    helpImage,       // sprite name
    radarRadius,     // integer
    keyLink,         // integer: the locked door this key opens, -1 = none
};

using PropertyValue = std::variant<bool, std::int32_t, std::string, std::optional<MapKey>>;

// The properties an entity of this kind has, as the kind rows tell it.
std::vector<EntityProperty> PropertiesOf(DroidType type);

// The map's own texts and settings; heroFacing is a bool, true facing right.
enum class MapField : std::uint8_t { name, title, description, complexity, floor, heroFacing };

// An edit's answer: empty when it was made, else why not.
using EditResult = std::optional<std::string>;

class MapEditor {
public:
    MapEditor(const DeviceCatalogue& devices, const NoteCatalogue& notes, MapDescription map);
    // A new map: an empty board of this size, the hero in one corner and the exit in the other.
    static MapDescription NewMap(std::int32_t width, std::int32_t height);

    const MapDescription& Map() const { return map_; }

    // Puts the hero's start or the exit at a cell, or places a new entity there (in the list
    // its kind is grouped in, under the next free index, which `placed` receives).
    EditResult Place(const Placeable& what, std::int32_t x, std::int32_t y,
                     std::int32_t* placed = nullptr);
    EditResult Move(std::int32_t index, std::int32_t x, std::int32_t y);
    // Removes the entity and every key link naming it.
    EditResult Remove(std::int32_t index);
    EditResult Resize(std::int32_t width, std::int32_t height);
    EditResult SetProperty(std::int32_t index, EntityProperty property, const PropertyValue& value);
    EditResult SetMapField(MapField field, const PropertyValue& value);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();

private:
    // Makes `change` on a copy of the map; when it refuses nothing changes, else the copy
    // becomes the map, the old one the last undo, and what could be redone is forgotten.
    template <class Change>
    EditResult Edit(Change change);
    EditResult SetOn(MapDescription& map, DroidDescription& entity, EntityProperty property,
                     const PropertyValue& value) const;

    const DeviceCatalogue& devices_;
    const NoteCatalogue& notes_;
    MapDescription map_;
    std::vector<MapDescription> undo_;
    std::vector<MapDescription> redo_;
};

}  // namespace quon
