#pragma once

// Saving an edited map: the file the loader reads, written only when the loader takes it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/map_description.hpp"

namespace quon {

// A warning of the check, with the board cell it names when it names one.
struct CellWarning {
    ContentError warning;
    std::optional<std::pair<std::int32_t, std::int32_t>> cell;
};

struct SaveResult {
    bool saved = false;
    std::string text;             // the map file as written (or as it would have been)
    ContentErrors errors;         // the loader's refusal, or the write's failure
    std::vector<CellWarning> warnings;
    std::optional<MapDescription> loaded;  // the map as the loader reads the text, unless refused
};

// The check alone, nothing written; `fileLabel` names the map in errors.
SaveResult CheckMap(const MapDescription& map, const Content& catalogue, const std::string& fileLabel);

// Checks the map as quon-check checks a map file, against `catalogue` (its devices and notes),
// and writes it to `file` (whole or not at all) when it has no errors.
SaveResult SaveMap(const MapDescription& map, const Content& catalogue, const std::filesystem::path& file);

}  // namespace quon
