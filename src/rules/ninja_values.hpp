#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "rules/value_history.hpp"

namespace quon {

// An entity named by its description index.
using EntityIndex = std::optional<std::int32_t>;

// The hero's state for one turn. Everything a rewind must restore lives here; entities are
// named by index, so a copy is a whole, independent record.
struct NinjaValues {
    std::int32_t stealSteps = -1;  // -1: no steal armed
    bool stealKill = false;
    std::int32_t shotsSurvive = 0;
    bool reflectShotBack = false;
    std::int32_t freezeDuration = 0;
    std::int32_t freezeLinesCount = 1;
    std::int32_t targetTX = 0;
    std::int32_t targetTY = 0;
    std::int32_t targetAttempts = 0;
    std::int32_t targetAttemptsLimit = 4;
    std::int32_t alarms = 0;
    std::int32_t alarmLimit = 5;
    std::int32_t teleportTime = 0;
    bool diagonalStepActive = false;
    std::int32_t diagonalStepLimit = 0;
    bool teleportActivated = false;
    bool invisible = false;
    std::int32_t invisibleLimit = 0;
    std::int32_t powerToUseLimit = 0;
    std::int32_t powerToUse = 0;
    bool waitForTarget = false;
    EntityIndex targetedDroid;
    EntityIndex targetedMine;
    EntityIndex hackTarget;
    bool hackActivated = false;
    std::int32_t currentX = 0;
    std::int32_t currentY = 0;
    std::int32_t oldX = 0;
    std::int32_t oldY = 0;
    std::int32_t QuonMetals = 0;
    std::int32_t QuonChips = 0;
    std::int32_t QuonBatteries = 0;
    std::int32_t QuonSchemes = 0;
    bool AllResourcesCollected = false;  // shown-once flag, never part of a copy
    std::int32_t DistantCharge = 0;

    static NinjaValues Duplicate(const NinjaValues& nv) {
        NinjaValues copy = nv;
        copy.AllResourcesCollected = false;
        return copy;
    }
    bool operator==(const NinjaValues&) const = default;
};

// The hero's ten-entry history; the newest entry (position 9) is the current state.
struct NinjaValuesStorage {
    static constexpr std::size_t kLength = 10;

    std::int32_t steps = 0;               // 0 after the first snapshot; +1 per turn, -1 per rewind
    HistoryEntries<NinjaValues, kLength> valArray;

    // Stores a copy as the newest entry; the oldest falls out. stepOverride -1 counts a turn.
    void Add(const NinjaValues& nv, std::int32_t stepOverride);
    // Drops the newest entry and returns a copy of the one before it.
    NinjaValues Rewind();
    bool operator==(const NinjaValuesStorage&) const = default;
};

}  // namespace quon
