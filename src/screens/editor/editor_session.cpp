/*
 * Keeps one map editor alive across scenes and writes its map to the player's maps folder. The
 * session is a component on the keeper's object, found or added on request, and its editor is made
 * by Open or by the first call to Editor. Saving is separate: it takes any map and touches no
 * session.
 */
#include "screens/editor/editor_session.hpp"

#include <utility>

#include "content/content.hpp"
#include "progress/custom_maps.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

EditorSession& EditorSession::Of(engine::Engine& engine) {
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine);
    if (EditorSession* session = keeper.object().GetComponent<EditorSession>()) return *session;
    return keeper.object().AddComponent<EditorSession>();
}

void EditorSession::Open(const Content& content, MapDescription map) {
    // emplace destroys the editor held before, so a reference got from Editor must not be used
    // after Open.
    editor_.emplace(content.Devices(), content.Notes(), std::move(map));
}

MapEditor& EditorSession::Editor(const Content& content) {
    if (!editor_) Open(content, MapEditor::NewMap(kNewMapSide, kNewMapSide));
    return *editor_;
}

SaveResult SaveToMapsFolder(engine::DataFolder& data, const MapDescription& map, const Content& catalogue) {
    const std::string file = map.name + ".json";
    const std::string label = std::string(kCustomMapsFolder) + "/" + file;
    SaveResult result = CheckMap(map, catalogue, label);
    engine::DataFolder* folder = CustomMapsFolder(data);
    if (!engine::DataFolder::IsPlainFileName(file)) {
        result.errors.push_back({label, "/name", "a map's name names its file: one without / or \\ is needed"});
    } else if (folder == nullptr) {
        result.errors.push_back({label, "", "the data folder has no maps folder to save into"});
    }
    // The checks above add to one list, so a refused map reports its problems together and nothing
    // is written.
    if (!result.errors.empty()) return result;
    const engine::IoResult written = folder->Write(file, engine::Bytes(result.text.begin(), result.text.end()));
    if (!written) result.errors.push_back({label, "", written.error});
    result.saved = written.ok;
    return result;
}

}  // namespace quon
