#pragma once
// Bench boards, shared by the benchmarks that time turns through the view and on the rules.
#include <cstdint>

#include "level/map_description.hpp"

namespace quon::bench {

inline constexpr std::int32_t kPatrolSide = 30;
inline constexpr std::int32_t kPatrolDroids = 100;

// A 30x30 board with 100 patrol droids on rows 0..28, four kinds of walk mixed; the hero waits
// on the empty last row, so every droid takes its whole turn (step, sight, collision, crossing,
// shot) without ending it.
inline MapDescription PatrolBoard() {
    MapDescription map;
    map.name = "bench";
    map.XSize = kPatrolSide;
    map.YSize = kPatrolSide;
    map.heroXPos = kPatrolSide / 2;
    map.heroYPos = kPatrolSide - 1;
    map.ExitX = 0;
    map.ExitY = 0;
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

}  // namespace quon::bench
