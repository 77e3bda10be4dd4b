#pragma once

#include <array>
#include <cstdint>

#include "rules/value_history.hpp"

namespace quon {

// One entity's state for one turn. Everything a rewind must restore lives here. The counts
// come before the flags so a record packs into 32 bytes: every entity keeps ten of them, and
// a mission is copied whole.
struct DroidValues {
    std::int32_t XPos = 0;
    std::int32_t YPos = 0;
    std::int32_t sawEnemy = 0;          // consecutive turns the hero was seen
    std::int32_t freezeTime = 0;        // turns still to sit out
    std::int32_t stepsHeroFollows = 0;  // hacking counter
    std::int32_t stepIndex = 0;
    bool lookRight = true;
    bool isHacked = false;
    bool frozen = false;  // drives the switched-off look
    bool aimActive = false;
    bool isActive = true;
    bool revealed = false;
    bool IsDetected = false;
    bool IsBattleDroid = false;
    bool followHero = false;
    bool shown = false;

    static DroidValues Duplicate(const DroidValues& dv) { return dv; }
    bool operator==(const DroidValues&) const = default;
};

// Ten-entry history of one entity; the newest entry (position 9) is the current state.
struct DroidValuesStorage {
    static constexpr std::size_t kLength = 10;

    std::int32_t steps = 0;
    HistoryEntries<DroidValues, kLength> valArray;

    // Stores a copy as the newest entry; the oldest falls out. stepOverride -1 counts a turn.
    void Add(const DroidValues& nv, std::int32_t stepOverride);
    // Drops the newest entry and returns a copy of the one before it.
    DroidValues Rewind();
    bool operator==(const DroidValuesStorage&) const = default;
};

}  // namespace quon
