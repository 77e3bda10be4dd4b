#pragma once
// Bench boards, shared by the benchmarks that time turns through the view and on the rules.
#include <cstdint>
#include <vector>

#include "content/map_description.hpp"

namespace quon::bench {

inline constexpr std::int32_t kPatrolSide = 30;
inline constexpr std::int32_t kPatrolDroids = 100;

// A board of `columns` x `rows` with nothing on it yet: the hero on the middle of the last row,
// the exit in the top left corner.
inline MapDescription BlankBoard(std::int32_t columns, std::int32_t rows) {
    MapDescription map;
    map.name = "bench";
    map.XSize = columns;
    map.YSize = rows;
    map.heroXPos = columns / 2;
    map.heroYPos = rows - 1;
    map.ExitX = 0;
    map.ExitY = 0;
    return map;
}

// The 30x30 bench board with nothing on it yet.
inline MapDescription EmptyBoard() { return BlankBoard(kPatrolSide, kPatrolSide); }

// A 30x30 board with 100 patrol droids on rows 0..28, four kinds of walk mixed; the hero waits
// on the empty last row, so every droid takes its whole turn (step, sight, collision, crossing,
// shot) without ending it.
inline MapDescription PatrolBoard() {
    MapDescription map = EmptyBoard();
    const DroidType kinds[] = {DroidType::robot, DroidType::alerted, DroidType::fastalerted, DroidType::robot};
    for (std::int32_t i = 0; i < kPatrolDroids; ++i) {
        DroidDescription d;
        d.droidType = kinds[i % 4];
        d.xpos = (i * 7) % kPatrolSide;
        d.ypos = i % (kPatrolSide - 1);
        d.lookR = i % 2 == 0;
        d.index = i;
        map.droids.push_back(d);
    }
    return map;
}

// A 30x30 board with every kind the mission builds, a row or two each, and key links from
// droids and containers to locked doors of both colours. The hero waits alone on the last row,
// out of every sight, square and blast: each entity takes its whole plain turn.
inline MapDescription MixedBoard() {
    struct Rows {
        DroidType kind;
        std::vector<DroidDescription> MapDescription::*list;
        std::int32_t rows, perRow;
    };
    const Rows plan[] = {
        {DroidType::robot, &MapDescription::droids, 2, 5},
        {DroidType::alerted, &MapDescription::droids, 2, 5},
        {DroidType::fastalerted, &MapDescription::droids, 2, 5},
        {DroidType::droidDisguise, &MapDescription::droids, 2, 5},
        {DroidType::hunter, &MapDescription::droids, 2, 5},
        {DroidType::turret, &MapDescription::droids, 2, 4},
        {DroidType::droidRadar, &MapDescription::droids, 2, 4},
        {DroidType::train, &MapDescription::droids, 2, 1},
        {DroidType::trap, &MapDescription::droids, 1, 4},
        {DroidType::blocked, &MapDescription::blocks1, 2, 4},
        {DroidType::card, &MapDescription::cards3, 1, 5},
        {DroidType::secretCard, &MapDescription::secrets4, 1, 5},
        {DroidType::mine, &MapDescription::mines5, 2, 4},
        {DroidType::linecard, &MapDescription::triggers7, 1, 5},
    };
    MapDescription map = EmptyBoard();
    std::int32_t row = 0, index = 0;
    for (const Rows& r : plan) {
        for (std::int32_t k = 0; k < r.rows; ++k, ++row) {
            for (std::int32_t j = 0; j < r.perRow; ++j, ++index) {
                DroidDescription d;
                d.droidType = r.kind;
                d.index = index;
                d.xpos = (row * 7 + j * (kPatrolSide / r.perRow)) % kPatrolSide;
                d.ypos = row;
                d.lookR = (row + j) % 2 == 0;
                d.RadarRadius = r.kind == DroidType::droidRadar ? 1 : 0;
                d._BlockType = j % 2 == 0 ? blockType::blue : blockType::red;
                d.isBlockFull = k == 1;
                if (r.kind == DroidType::card || r.kind == DroidType::secretCard) {
                    d.artifactType = j == 0 ? ArtifactType::access : ArtifactType::QuonMetall;
                    d.lootAmount = 2;
                }
                if (r.kind == DroidType::linecard) d.artifactType = ArtifactType::ExitTrigger;
                if (r.kind == DroidType::robot && j < 2) d.artifactType = ArtifactType::access;
                (map.*r.list).push_back(d);
            }
        }
    }
    // Each key opens one door: two robots, a terminal and a hidden container.
    std::vector<std::int32_t> keys, doors;
    for (const DroidDescription* e : map.AllEntries()) {
        if (e->artifactType == ArtifactType::access) keys.push_back(e->index);
        if (e->droidType == DroidType::blocked) doors.push_back(e->index);
    }
    for (std::size_t i = 0; i < keys.size() && i < doors.size(); ++i) map.keyTileConnections.push_back({keys[i], doors[i]});
    return map;
}

}  // namespace quon::bench
