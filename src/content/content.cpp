/*
 * Builds the catalogue of a content directory in order of dependence: notes, then the devices that
 * may cite them, then maps checked against both, then hubs and the story, whose parsers are handed
 * the whole Content. Each file gets a fresh ErrorSink over the shared error list, so a count of
 * zero speaks for that file alone; a map, hub or story is stored only at zero. The same checks
 * also serve single maps and solutions, given as a file or as text, against a loaded catalogue.
 * maps_ and mapFiles_ run in parallel: entry i of one belongs to entry i of the other.
 */
#include "content/content.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "content/json_reader.hpp"
#include "content/map_loader.hpp"
#include "content/map_solutions.hpp"

namespace quon {

namespace fs = std::filesystem;

namespace {

// Recursive walk behind JsonFilesUnder. Paths are appended in whatever order the directory yields
// them, and a folder that fails adds an error while its siblings are still visited.
void CollectJsonFiles(const fs::path& dir, std::vector<fs::path>& files, ContentErrors& errors) {
    auto unreadable = [&](const std::error_code& ec) {
        errors.push_back({dir.generic_string(), "", "cannot read the folder: " + ec.message()});
    };
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        unreadable(ec);
        return;
    }
    // A failed increment(ec) turns the iterator into the end iterator, so the loop stops and the
    // check after it reports the folder; files gathered until then stay in the list. entryError is
    // separate so that trouble with one entry is not taken for trouble with the folder.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code entryError;
        // Linked folders are not followed (a link may loop); linked files are read.
        if (it->is_directory(entryError) && !it->is_symlink(entryError)) {
            CollectJsonFiles(it->path(), files, errors);
        } else if (it->is_regular_file(entryError) && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        unreadable(ec);
    }
}

}  // namespace

std::vector<fs::path> JsonFilesUnder(const fs::path& dir, ContentErrors& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        return files;  // a content directory without maps has none
    }
    CollectJsonFiles(dir, files, errors);
    // Directory order is unspecified; sorting makes the load order repeatable and is what lets
    // Load run binary_search on the result.
    std::ranges::sort(files);
    return files;
}

bool Content::IsContentDirectory(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / kDevicesFile, ec);
}

Content Content::LoadCatalogue(const fs::path& dir, SkillShapeOf shapeOf, ContentErrors& errors,
                               ContentErrors* warnings) {
    Content content;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.push_back({dir.generic_string(), "", "not a content directory"});
        return content;
    }
    bool notesClean = false;
    {
        const fs::path file = dir / kNotesFile;
        ErrorSink sink(file.generic_string(), errors);
        if (auto document = ParseJsonFile(file, sink)) {
            content.notes_ = ParseNoteCatalogue(*document, sink);
        }
        // Judged by this sink and not by the size of errors, since the caller's list may already
        // hold other problems.
        notesClean = sink.Count() == 0;
    }
    {
        const fs::path file = dir / kDevicesFile;
        ErrorSink sink(file.generic_string(), errors, warnings);
        if (auto document = ParseJsonFile(file, sink)) {
            // With broken notes the devices are still parsed for their own errors, but the null
            // catalogue keeps their help pages from being looked up.
            content.devices_ =
                ParseDeviceCatalogue(*document, notesClean ? &content.notes_ : nullptr, shapeOf, sink);
        }
        content.catalogueClean_ = notesClean && sink.Count() == 0;
    }
    return content;
}

Content Content::Load(const fs::path& dir, SkillShapeOf shapeOf, ContentErrors& errors,
                      ContentErrors* warnings) {
    Content content = LoadCatalogue(dir, shapeOf, errors, warnings);
    if (!content.catalogueClean_) {
        return content;  // every map would echo the catalogue's problems
    }
    const std::vector<fs::path> files = JsonFilesUnder(dir / kMapsDir, errors);
    for (const fs::path& file : files) {
        // Solutions files lie among the maps but are read through the map they belong to, so here
        // one is only checked for having its map in the sorted list.
        if (IsSolutionsFile(file)) {
            if (!std::ranges::binary_search(files, MapFileOf(file))) {
                errors.push_back({file.generic_string(), "", "no map " + MapFileOf(file).filename().generic_string() +
                                                                 " beside it"});
            }
            continue;
        }
        ErrorSink sink(file.generic_string(), errors, warnings);
        auto document = ParseJsonFile(file, sink);
        if (!document) {
            continue;
        }
        MapDescription map = ParseMapDescription(*document, content.devices_, content.notes_, sink);
        if (sink.Count() == 0) {
            content.ReadSolutions(file, map, errors);  // broken ones are listed; the map still resolves
            content.AddMap(std::move(map), file, sink);
        }
    }
    // Hubs and the story wait until the maps are in, because their parsers resolve against this
    // Content.
    content.LoadHubs(dir, errors);
    content.LoadStory(dir, errors);
    return content;
}

void Content::LoadHubs(const fs::path& dir, ContentErrors& errors) {
    for (const fs::path& file : JsonFilesUnder(dir / kHubsDir, errors)) {
        ErrorSink sink(file.generic_string(), errors);
        auto document = ParseJsonFile(file, sink);
        if (!document) {
            continue;
        }
        HubDescription hub = ParseHubDescription(*document, *this, dir / kSpritesDir, sink);
        if (sink.Count() != 0) {
            continue;
        }
        // The file is found by the scene that shows it.
        const std::string scene = HubDescription::SceneName(hub.currentCampaign);
        // JsonFilesUnder searches at any depth, so two subfolders may each hold a cmp01.json. Both
        // pass this name check, and the second is caught by the duplicate check after it.
        if (file.stem() != scene) {
            sink.Add("/currentCampaign", "the hub of campaign " + std::to_string(hub.currentCampaign) +
                                             " is the file " + scene + ".json");
        } else if (FindHub(hub.currentCampaign) != nullptr) {
            sink.Add("/currentCampaign", "campaign " + std::to_string(hub.currentCampaign) +
                                             " has a hub already");
        } else {
            hubs_.push_back(std::move(hub));
        }
    }
    // Path order compares folders before file names: a/cmp02.json comes ahead of b/cmp01.json, so
    // campaign order has to be made here.
    std::ranges::sort(hubs_, {}, &HubDescription::currentCampaign);
}

// A missing file adds no error and leaves story_ empty; a broken one leaves it empty too, with its
// problems listed.
void Content::LoadStory(const fs::path& dir, ContentErrors& errors) {
    const fs::path file = dir / kStoryFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return;
    }
    ErrorSink sink(file.generic_string(), errors);
    auto document = ParseJsonFile(file, sink);
    if (!document) {
        return;
    }
    StoryDescription story = ParseStoryDescription(*document, *this, dir / kSpritesDir, sink);
    if (sink.Count() == 0) {
        story_ = std::move(story);
    }
}

const HubDescription* Content::FindHub(std::int32_t campaign) const {
    for (const HubDescription& hub : hubs_) {
        if (hub.currentCampaign == campaign) {
            return &hub;
        }
    }
    return nullptr;
}

// Stores a cleanly parsed map unless its name or its place in a campaign is taken. Load passes
// files in path order, so of two rivals the first path stays and the later file gets the error.
// Episodes below 1 may repeat an index: two maps with episode 0 and index 3 both stay, while two
// with episode 1 and index 3 clash.
void Content::AddMap(MapDescription map, fs::path file, ErrorSink& errors) {
    if (map.name.empty()) {
        errors.Add("/name", "a map of the catalogue needs a name");
        return;
    }
    for (std::size_t i = 0; i < maps_.size(); ++i) {
        const MapDescription& other = maps_[i].mapDescription;
        if (other.name == map.name) {
            errors.Add("/name", "map name \"" + map.name + "\" is also used by " +
                                    mapFiles_[i].generic_string());
            return;
        }
        // A campaign's maps are told apart (statistics, level lists) by their index.
        if (map.episode >= 1 && other.episode == map.episode && other.index == map.index) {
            errors.Add("/index", "episode " + std::to_string(map.episode) + " index " +
                                     std::to_string(map.index) + " is also used by " +
                                     mapFiles_[i].generic_string());
            return;
        }
    }
    maps_.push_back(SavedMap{std::move(map)});
    mapFiles_.push_back(std::move(file));
}

// The result points into maps_, so it holds only while that vector is unchanged. AddMap keeps
// names unique, so the first match is the sole one.
const MapDescription* Content::FindMap(std::string_view name) const {
    for (const SavedMap& saved : maps_) {
        if (saved.mapDescription.name == name) {
            return &saved.mapDescription;
        }
    }
    return nullptr;
}

std::vector<const MapDescription*> Content::MapsOfEpisode(std::int32_t episode) const {
    std::vector<const MapDescription*> maps;
    for (const SavedMap& saved : maps_) {
        if (saved.mapDescription.episode == episode) {
            maps.push_back(&saved.mapDescription);
        }
    }
    // Stable, so that maps with equal indexes, possible only below episode 1, keep their path
    // order.
    std::ranges::stable_sort(maps, {}, &MapDescription::index);
    return maps;
}

namespace {
// The map of a parsed document, or none when parsing or any check failed.
std::optional<MapDescription> CleanMap(const std::optional<Json>& document, const DeviceCatalogue& devices,
                                       const NoteCatalogue& notes, ErrorSink& sink) {
    if (!document) {
        return std::nullopt;
    }
    MapDescription map = ParseMapDescription(*document, devices, notes, sink);
    if (sink.Count() != 0) {
        return std::nullopt;
    }
    return map;
}

// Whether the parsed solutions document is clean; its runs are read into `map` when it is.
bool TakeSolutions(const std::optional<Json>& document, const DeviceCatalogue& devices, MapDescription& map,
                   ErrorSink& sink) {
    if (!document) {
        return false;
    }
    MapSolutions solutions = ParseMapSolutions(*document, map, devices, sink);
    if (sink.Count() != 0) {
        return false;
    }
    // The map is touched only once the whole document is clean, so a failure leaves the solutions
    // it had.
    map.solutions = std::move(solutions);
    return true;
}
}  // namespace

// Stricter than Load, which keeps a map whose solutions are broken. The map is not compared with
// the names and places in maps_, so a file already in the catalogue can be loaded again.
std::optional<MapDescription> Content::LoadMapFile(const fs::path& file, ContentErrors& errors,
                                                   ContentErrors* warnings) const {
    ErrorSink sink(file.generic_string(), errors, warnings);
    std::optional<MapDescription> map = CleanMap(ParseJsonFile(file, sink), devices_, notes_, sink);
    if (map && !ReadSolutions(file, *map, errors)) {
        return std::nullopt;
    }
    return map;
}

// True means that nothing is wrong, not that solutions were read: without a file the map is left
// as it was.
bool Content::ReadSolutions(const fs::path& mapFile, MapDescription& map, ContentErrors& errors) const {
    const fs::path file = SolutionsFileOf(mapFile);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return true;  // a map of its own may have none; quon-check asks the shipped ones for them
    }
    ErrorSink sink(file.generic_string(), errors);
    return TakeSolutions(ParseJsonFile(file, sink), devices_, map, sink);
}

bool Content::ParseSolutionsText(std::string_view text, const std::string& fileLabel, MapDescription& map,
                                 ContentErrors& errors) const {
    ErrorSink sink(fileLabel, errors);
    return TakeSolutions(ParseJsonText(text, sink), devices_, map, sink);
}


// No solutions are looked for, as text has no file beside it; ParseSolutionsText can add them to
// the returned map.
std::optional<MapDescription> Content::ParseMapText(std::string_view text,
                                                    const std::string& fileLabel,
                                                    ContentErrors& errors,
                                                    ContentErrors* warnings) const {
    ErrorSink sink(fileLabel, errors, warnings);
    return CleanMap(ParseJsonText(text, sink), devices_, notes_, sink);
}

}  // namespace quon
