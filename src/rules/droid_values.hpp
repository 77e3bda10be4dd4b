#pragma once

#include <array>
#include <cstdint>

namespace quon {

// One entity's state for one turn. Everything a rewind must restore lives here.
struct DroidValues {
    std::int32_t XPos = 0;
    std::int32_t YPos = 0;
    bool lookRight = true;
    std::int32_t sawEnemy = 0;  // consecutive turns the hero was seen
    bool isHacked = false;
    std::int32_t freezeTime = 0;  // turns still to sit out
    bool frozen = false;          // drives the switched-off look
    bool aimActive = false;
    bool isActive = true;
    bool revealed = false;
    bool IsDetected = false;
    bool IsBattleDroid = false;
    std::int32_t stepsHeroFollows = 0;  // hacking counter
    bool followHero = false;
    bool shown = false;
    std::int32_t stepIndex = 0;

    static DroidValues Duplicate(const DroidValues& dv) { return dv; }
    bool operator==(const DroidValues&) const = default;
};

// Ten-entry history of one entity; the newest entry (position 9) is the current state.
struct DroidValuesStorage {
    static constexpr std::size_t kLength = 10;

    std::int32_t steps = 0;
    std::array<DroidValues, kLength> valArray{};

    // Stores a copy as the newest entry; the oldest falls out. stepOverride -1 counts a turn.
    void Add(const DroidValues& nv, std::int32_t stepOverride);
    // Drops the newest entry and returns a copy of the one before it.
    DroidValues Rewind();
    bool operator==(const DroidValuesStorage&) const = default;
};

}  // namespace quon
