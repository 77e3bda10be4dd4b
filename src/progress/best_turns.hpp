#pragma once

// The fewest turns the player has left each map in through its exit. The saved game's format
// has no place for them, so they live in a file of our own beside it, "bestTurns.json":
// {"version": 1, "maps": {"NAME": TURNS, ...}}, read within the data folder's size cap and
// written atomically, as the save is.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/data_folder.hpp"

namespace quon {

class BestTurns {
public:
    static constexpr const char* kFile = "bestTurns.json";
    static constexpr std::int32_t kVersion = 1;

    // The table in `folder`; none there is an empty one. A file that cannot be read is kept
    // aside as the save is ("bestTurns.json.damaged") and the table starts empty, `problem`
    // saying so.
    static BestTurns Read(engine::DataFolder& folder, std::string& problem);

    std::optional<std::int32_t> Of(const std::string& map) const;
    // Keeps `turns` when it beats the best kept for `map` (or none is kept): a new best.
    bool Offer(const std::string& map, std::int32_t turns);
    engine::IoResult Write(engine::DataFolder& folder) const;

private:
    std::map<std::string, std::int32_t> best_;
};

}  // namespace quon
