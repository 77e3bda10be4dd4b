#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/device_catalogue.hpp"
#include "content/content_error.hpp"
#include "content/hub_description.hpp"
#include "content/map_description.hpp"
#include "content/note_catalogue.hpp"
#include "content/story_description.hpp"

namespace quon {

// The authored catalogue of a content directory:
//   notes.json    every Note (story, tovinNotes, deviceHelp, droidHelp, droidHelpAdd)
//   devices.json  shared skills and the device kinds with their upgrade levels
//   maps/         one MapDescription per .json file, any depth, each with its stored solutions
//                 beside it (NAME.solutions.json, see map_solutions.hpp)
//   hubs/         one HubDescription per campaign, named as its scene ("cmp01.json")
//   story.json    the story slides and the tutorial maps (the game refuses to start without it)
// Maps refer to devices by Name and to notes by ID, hub rooms to maps by name; all resolve
// against this catalogue.
class Content {
public:
    static constexpr std::string_view kNotesFile = "notes.json";
    static constexpr std::string_view kDevicesFile = "devices.json";
    static constexpr std::string_view kMapsDir = "maps";
    static constexpr std::string_view kHubsDir = "hubs";
    static constexpr std::string_view kStoryFile = "story.json";
    static constexpr std::string_view kSpritesDir = "sprites";

    Content() = default;
    Content(NoteCatalogue notes, DeviceCatalogue devices)
        : notes_(std::move(notes)), devices_(std::move(devices)), catalogueClean_(true) {}

    // Loads a whole content directory, reporting every problem found into `errors`
    // (files are named as `dir` / relative path). Whatever loaded cleanly is kept, but the
    // game must refuse to start when `errors` is not empty. Maps are read only once the
    // catalogue (notes and devices) is clean, since each of them refers to it.
    // Warnings, when asked for, go to `warnings`. `shapeOf` answers for the skill types
    // (ParseDeviceCatalogue); the game passes the rules' SkillShapeOfType.
    static Content Load(const std::filesystem::path& dir, SkillShapeOf shapeOf, ContentErrors& errors,
                        ContentErrors* warnings = nullptr);
    // Only notes.json and devices.json: what a single map file is checked against.
    static Content LoadCatalogue(const std::filesystem::path& dir, SkillShapeOf shapeOf, ContentErrors& errors,
                                 ContentErrors* warnings = nullptr);

    // True when `dir` looks like a content directory (it holds devices.json).
    static bool IsContentDirectory(const std::filesystem::path& dir);

    // notes.json and devices.json loaded without problems.
    bool CatalogueClean() const { return catalogueClean_; }

    const NoteCatalogue& Notes() const { return notes_; }
    const DeviceCatalogue& Devices() const { return devices_; }
    // Maps of maps/, ordered by file path.
    const std::vector<SavedMap>& Maps() const { return maps_; }
    const std::vector<std::filesystem::path>& MapFiles() const { return mapFiles_; }
    const MapDescription* FindMap(std::string_view name) const;
    // The maps of one campaign, ordered by their index.
    std::vector<const MapDescription*> MapsOfEpisode(std::int32_t episode) const;

    // Hubs of hubs/, ordered by campaign.
    const std::vector<HubDescription>& Hubs() const { return hubs_; }
    const HubDescription* FindHub(std::int32_t campaign) const;

    // The story of story.json, or null when the directory has none.
    const StoryDescription* Story() const { return story_ ? &*story_ : nullptr; }

    // One map file checked against this catalogue, with the solutions beside it; none when
    // either has errors.
    std::optional<MapDescription> LoadMapFile(const std::filesystem::path& file,
                                              ContentErrors& errors,
                                              ContentErrors* warnings = nullptr) const;
    // One map document given as text; `fileLabel` names it in errors.
    std::optional<MapDescription> ParseMapText(std::string_view text, const std::string& fileLabel,
                                               ContentErrors& errors,
                                               ContentErrors* warnings = nullptr) const;
    // The solutions of `map` (one this catalogue took) given as text, read into it; false, with
    // the problems in `errors` named by `fileLabel`, when they are broken.
    bool ParseSolutionsText(std::string_view text, const std::string& fileLabel, MapDescription& map,
                            ContentErrors& errors) const;

private:
    // Reads the solutions file beside `mapFile` into `map`, when there is one; false (and the
    // problems in `errors`) when it is broken.
    bool ReadSolutions(const std::filesystem::path& mapFile, MapDescription& map, ContentErrors& errors) const;
    void AddMap(MapDescription map, std::filesystem::path file, ErrorSink& errors);
    void LoadHubs(const std::filesystem::path& dir, ContentErrors& errors);
    void LoadStory(const std::filesystem::path& dir, ContentErrors& errors);

    NoteCatalogue notes_;
    DeviceCatalogue devices_;
    std::vector<SavedMap> maps_;
    std::vector<std::filesystem::path> mapFiles_;
    std::vector<HubDescription> hubs_;
    std::optional<StoryDescription> story_;
    bool catalogueClean_ = false;
};

// Every .json file under `dir`, at any depth, ordered by path. A folder that cannot be read is
// reported in `errors` (named by its path) and the walk goes on with the others.
std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& dir,
                                                  ContentErrors& errors);

}  // namespace quon
