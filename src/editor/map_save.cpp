/*
 * Turns a map into its file text, has the catalogue parse that same text back, and writes it to
 * disk only if the parse reports no errors. What was checked is therefore exactly what is saved.
 * Each warning's pointer into the JSON is traced to a board cell where it has one.
 */
#include "editor/map_save.hpp"

#include <charconv>
#include <string_view>

#include "editor/map_writer.hpp"
#include "engine/atomic_file.hpp"

namespace quon {

namespace {

// "/droids/3/lookR" → the third droid entry's cell; the hero's and exit's fields → their cells;
// a floor piece → its first cell; a key link → its key's cell.
std::optional<std::pair<std::int32_t, std::int32_t>> CellOf(const MapDescription& map,
                                                            std::string_view pointer) {
    // Takes the next segment off `pointer`, so every call moves on: "/droids/3/lookR" gives
    // "droids", "3", "lookR" and then empty text.
    auto part = [&pointer]() -> std::string_view {
        if (pointer.empty() || pointer.front() != '/') return {};
        pointer.remove_prefix(1);
        const std::size_t end = pointer.find('/');
        std::string_view out = pointer.substr(0, end);
        pointer.remove_prefix(end == std::string_view::npos ? pointer.size() : end);
        return out;
    };
    // The whole text must be a number: "3x", "-1" and empty text all give nothing.
    auto number = [](std::string_view text) -> std::optional<std::size_t> {
        std::size_t out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return out;
    };
    const std::string_view head = part();
    if (head == "heroXPos" || head == "heroYPos") return std::pair(map.heroXPos, map.heroYPos);
    if (head == "ExitX" || head == "ExitY") return std::pair(map.ExitX, map.ExitY);
    // A pointer without a position, such as "/name", ends here with no cell.
    const std::optional<std::size_t> at = number(part());
    if (!at) return std::nullopt;
    for (std::size_t l = 0; l < MapDescription::kEntityListCount; ++l) {
        const auto& list = map.*kEntityLists[l];
        if (head == kEntityListNames[l] && *at < list.size()) {
            return std::pair(list[*at].xpos, list[*at].ypos);
        }
    }
    if (head == "tileReplaces" && *at < map.tileReplaces.size()) {
        const auto& piece = map.tileReplaces[*at];
        return std::pair(static_cast<std::int32_t>(piece[0]), static_cast<std::int32_t>(piece[1]));
    }
    if (head == "keyTileConnections" && *at < map.keyTileConnections.size()) {
        const KeyTileConnection& link = map.keyTileConnections[*at];
        // The third segment chooses the end of the link: "tile" gives the door's cell, and
        // anything else, even no segment, the key's.
        const DroidDescription* end = map.FindEntry(part() == "tile" ? link.tile : link.key);
        if (end != nullptr) return std::pair(end->xpos, end->ypos);
    }
    return std::nullopt;
}

}  // namespace

SaveResult CheckMap(const MapDescription& map, const Content& catalogue, const std::string& fileLabel) {
    SaveResult result;
    result.text = WriteMapJson(map);
    ContentErrors warnings;
    result.loaded = catalogue.ParseMapText(result.text, fileLabel, result.errors, &warnings);
    for (ContentError& warning : warnings) {
        // The cell must be worked out before the next line moves the warning away, pointer
        // included.
        std::optional<std::pair<std::int32_t, std::int32_t>> cell = CellOf(map, warning.pointer);
        result.warnings.push_back({std::move(warning), cell});
    }
    return result;
}

SaveResult SaveMap(const MapDescription& map, const Content& catalogue, const std::filesystem::path& file) {
    SaveResult result = CheckMap(map, catalogue, file.generic_string());
    if (!result.errors.empty()) return result;
    const engine::IoResult written =
        engine::WriteFileAtomically(file, engine::Bytes(result.text.begin(), result.text.end()));
    // The pointer is left empty because a failed write concerns the file, not a place in it.
    if (!written) result.errors.push_back({file.generic_string(), "", written.error});
    result.saved = written.ok;
    return result;
}

}  // namespace quon
