/*
 * Turns the player's map folder into a list in which each entry holds either a parsed map or the
 * errors that refused it. ReadCustomMaps filters the names and passes each one to ReadOne, which
 * loads text through ReadText and has the catalogue parse it. Read and parse failures gather in
 * the entry's own error list, so one bad file does not stop the others.
 */
#include "progress/custom_maps.hpp"

#include <filesystem>
#include <string_view>
#include <utility>

#include "content/map_solutions.hpp"

namespace quon {

namespace {

std::string Label(const std::string& file) { return std::string(kCustomMapsFolder) + "/" + file; }

// The file's text, or none with the read's failure among `errors`.
std::optional<std::string> ReadText(const engine::DataFolder& folder, const std::string& file, ContentErrors& errors) {
    std::string problem;
    const std::optional<engine::Bytes> bytes = folder.Read(file, &problem);
    if (!bytes) {
        errors.push_back(ContentError{Label(file), "", problem});
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

CustomMapFile ReadOne(const engine::DataFolder& folder, std::string file, const Content& catalogue) {
    CustomMapFile entry{std::move(file), std::nullopt, {}};
    const std::optional<std::string> text = ReadText(folder, entry.file, entry.errors);
    if (!text) return entry;
    std::optional<MapDescription> map = catalogue.ParseMapText(*text, Label(entry.file), entry.errors);
    if (!map) return entry;
    const std::string solutions = SolutionsFileOf(entry.file).filename().string();
    if (folder.Exists(solutions)) {
        const std::optional<std::string> runs = ReadText(folder, solutions, entry.errors);
        // The parsed map is not yet in the entry here, so a solutions file that exists but fails
        // to read or parse refuses its map too.
        if (!runs || !catalogue.ParseSolutionsText(*runs, Label(solutions), *map, entry.errors)) return entry;
    }
    entry.map = std::move(map);
    return entry;
}

}  // namespace

engine::DataFolder* CustomMapsFolder(engine::DataFolder& data) { return data.Folder(kCustomMapsFolder); }

CustomMaps ReadCustomMaps(engine::DataFolder& data, const Content& catalogue) {
    CustomMaps maps;
    const engine::DataFolder* folder = CustomMapsFolder(data);
    if (folder == nullptr) return maps;
    for (std::string& name : folder->Names()) {
        if (!name.ends_with(".json") || IsSolutionsFile(name)) continue;
        // Tested after the name filter, so solutions files take no place: 103 map files give 100
        // entries and notListed 3, and those 3 are not read.
        if (maps.files.size() == CustomMaps::kMaxListed) {
            ++maps.notListed;
            continue;
        }
        maps.files.push_back(ReadOne(*folder, std::move(name), catalogue));
    }
    return maps;
}

}  // namespace quon
