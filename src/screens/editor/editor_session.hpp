#pragma once

// The map being edited, kept on the keeper's object so it outlives the editor's scene: a test
// play and back, or the start menu and back, find it as it was, undo history and all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/map_description.hpp"
#include "editor/map_editor.hpp"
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

// Where the editor saves the map called `name`: the data folder's "maps" folder; none, with
// `error` saying why, when the folder is not on disk or the name cannot name a file.
std::optional<std::filesystem::path> SavedMapFile(const engine::DataFolder& folder, const std::string& name,
                                                  std::string& error);

}  // namespace quon
