#pragma once

// The player's own maps: the "maps" folder of the data folder, where the map editor saves them.
// Each NAME.json there is checked by the game's loader, with NAME.solutions.json beside it when
// there is one, before it is listed; a file the loader refuses is listed with its errors and
// never played. Files are named by their plain names in the folder (DataFolder refuses any
// other), so no name read from the folder reaches a file outside it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/content_error.hpp"
#include "content/map_description.hpp"
#include "engine/data_folder.hpp"

namespace quon {

inline constexpr const char* kCustomMapsFolder = "maps";

struct CustomMapFile {
    std::string file;                   // its plain name in the folder: "NAME.json"
    std::optional<MapDescription> map;  // none when the loader refused it
    ContentErrors errors;               // why: each names "maps/NAME.json" and the JSON pointer
};

struct CustomMaps {
    // A folder of thousands of files is listed as its first ones, by name.
    static constexpr std::size_t kMaxListed = 100;

    std::vector<CustomMapFile> files;
    std::size_t notListed = 0;  // map files past kMaxListed
};

// The player's maps folder of `data`, or null when none can be named there.
engine::DataFolder* CustomMapsFolder(engine::DataFolder& data);

// Every map file of the player's maps folder, by file name, checked against `catalogue`'s
// devices and notes; none when the folder is not there.
CustomMaps ReadCustomMaps(engine::DataFolder& data, const Content& catalogue);

}  // namespace quon
