#pragma once
// Turns on tiny boards: a map in a few lines, then steps and skips as the player takes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "entities/droid_kinds.hpp"
#include "level/enum_names.hpp"
#include "mission/ninja_controller.hpp"
#include "mission_fixture.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon::test {

inline DroidDescription Facing(DroidType type, std::int32_t x, std::int32_t y, std::int32_t index,
                               bool lookR) {
    DroidDescription d = Entry(type, x, y, index);
    d.lookR = lookR;
    return d;
}

class TurnTest : public MissionTest {
protected:
    // A width x height board, hero at (heroX, heroY), with `entries`. Every kind's one-time
    // help counts as read, so no dialog stops play.
    NinjaController& Start(std::int32_t width, std::int32_t height, std::int32_t heroX,
                           std::int32_t heroY, std::vector<DroidDescription> entries = {}) {
        for (int t = 0; t <= static_cast<int>(DroidType::train); ++t) {
            if (NoteRef help = game->content().Notes().DroidHelpFor(static_cast<DroidType>(t))) {
                game->keeper().DroidHelpID.push_back(help->ID);
            }
        }
        MapDescription map = Board(width, height, heroX, heroY);
        map.droids = std::move(entries);
        mission = &Play(std::move(map));
        return *mission;
    }

    // One accepted step (MoveDir::none: a skip), as the release handler takes it, then the
    // half second before the next action.
    void Step(MoveDir dir) {
        NinjaController& m = *mission;
        std::int32_t ox = 0;
        std::int32_t oy = 0;
        m.FindHero(ox, oy);
        m.ninjaValues.oldX = ox;
        m.ninjaValues.oldY = oy;
        if (dir != MoveDir::none) {
            m.Move(dir);
        }
        std::int32_t x = ox;
        std::int32_t y = oy;
        m.FindHero(x, y);
        m.ninjaValues.currentX = x;
        m.ninjaValues.currentY = y;
        m.UpdateDroids(x, y, ox, oy);
        m.StoreTurn();
        m.UpdateRewindButton();
        m.ResourceCheck();
        Pass(0.5);
    }
    void Skip() { Step(MoveDir::none); }

    std::pair<std::int32_t, std::int32_t> Hero() const {
        std::int32_t x = -1;
        std::int32_t y = -1;
        mission->FindHero(x, y);
        return {x, y};
    }

    template <class Kind = Droid>
    Kind* At(std::int32_t index) {
        return Entity<Kind>(*mission, index);
    }

    const std::vector<std::string>& KillMessages() const { return mission->killMessages; }
    std::string LastKill() const {
        return mission->killMessages.empty() ? "" : mission->killMessages.back();
    }

    NinjaController* mission = nullptr;
};

}  // namespace quon::test
