#pragma once

// The shipped maps as the benches find them in the source tree.

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/map_solutions.hpp"

namespace quon::bench {

inline const std::filesystem::path kShippedMaps = std::filesystem::path(QUON_SOURCE_DIR) / "content/maps";

// The shipped map of the most cells: the heaviest board for a search.
inline std::filesystem::path LargestShippedMap() {
    std::filesystem::path largest;
    std::int64_t cells = -1;
    for (const auto& entry : std::filesystem::directory_iterator(kShippedMaps)) {
        if (entry.path().extension() != ".json" || IsSolutionsFile(entry.path())) continue;
        std::ifstream in(entry.path());
        const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
        const std::int64_t size = map.value("XSize", 0LL) * map.value("YSize", 0LL);
        if (size > cells) {
            cells = size;
            largest = entry.path();
        }
    }
    return largest;
}

}  // namespace quon::bench
