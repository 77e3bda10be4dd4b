#include "screens/editor/editor_session.hpp"

#include <utility>

#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

EditorSession& EditorSession::Of(engine::Engine& engine) {
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine);
    if (EditorSession* session = keeper.object().GetComponent<EditorSession>()) return *session;
    return keeper.object().AddComponent<EditorSession>();
}

void EditorSession::Open(const Content& content, MapDescription map) {
    editor_.emplace(content.Devices(), content.Notes(), std::move(map));
}

MapEditor& EditorSession::Editor(const Content& content) {
    if (!editor_) Open(content, MapEditor::NewMap(kNewMapSide, kNewMapSide));
    return *editor_;
}

std::optional<std::filesystem::path> SavedMapFile(const engine::DataFolder& folder, const std::string& name,
                                                  std::string& error) {
    const std::string file = name + ".json";
    if (name.empty() || !engine::DataFolder::IsPlainFileName(file)) {
        error = "the map's name \"" + name + "\" cannot name a file: give it one without / or \\";
        return std::nullopt;
    }
    if (dynamic_cast<const engine::FileDataFolder*>(&folder) == nullptr) {
        error = "this run keeps no data folder on disk, so the map was checked but not written";
        return std::nullopt;
    }
    return std::filesystem::path(folder.basePath()) / "maps" / file;
}

}  // namespace quon
