#pragma once

#include <cstdint>

namespace quon {

// One map's best run. The last three fields are carried in the save and never change.
struct MapStats {
    std::int32_t campIndex = 0;
    std::int32_t mapIndex = 0;
    std::int32_t completionStat = 0;  // most resources collected in one successful run
    std::int32_t alarmsStat = 0;      // alarms of that run
    std::int32_t attempts = 0;
    bool IsBlocked = false;
    bool isMain = false;

    bool operator==(const MapStats&) const = default;
};

// Section of the records viewer that has news.
enum class InboxTarget : std::int32_t {
    none = 0,
    droids = 1,
    gadgets = 2,
};

}  // namespace quon
