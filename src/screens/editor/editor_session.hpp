#pragma once

// The map being edited, kept on the keeper's object so it outlives the editor's scene: a test
// play and back, or the start menu and back, find it as it was, undo history and all.

#include <cstdint>
#include <optional>
#include <string>

#include "content/map_description.hpp"
#include "editor/map_editor.hpp"
#include "editor/map_save.hpp"
#include "engine/data_folder.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class Content;

class EditorSession : public engine::Component {
public:
    static constexpr std::int32_t kNewMapSide = 8;

    static EditorSession& Of(engine::Engine& engine);

    // Starts editing `map`, forgetting the last map and its edits.
    void Open(const Content& content, MapDescription map);
    // The map being edited: a new empty board when none is.
    MapEditor& Editor(const Content& content);

private:
    std::optional<MapEditor> editor_;
};

// Saves the map into the player's maps folder of `data` as NAME.json (NAME its name), when the
// loader takes it, as the custom maps list reads it back; errors and warnings name the file as
// "maps/NAME.json".
SaveResult SaveToMapsFolder(engine::DataFolder& data, const MapDescription& map, const Content& catalogue);

}  // namespace quon
