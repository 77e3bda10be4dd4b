#pragma once
// Turns on tiny boards: a map in a few lines, then keys and taps through the input path.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entities/droid_kinds.hpp"
#include "content/enum_names.hpp"
#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "mission_fixture.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/headless_play.hpp"

namespace quon::test {

inline constexpr const char* kCollision = "Collision with security droid";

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
        MapDescription map = Board(width, height, heroX, heroY);
        map.droids = std::move(entries);
        return Start(std::move(map));
    }
    // The same on a whole map (doors, key links and the other lists), with `devices` equipped.
    NinjaController& Start(MapDescription map, std::vector<NinjaDevice> devices = {}) {
        for (int t = 0; t <= static_cast<int>(DroidType::train); ++t) {
            if (NoteRef help = game->content().Notes().DroidHelpFor(static_cast<DroidType>(t))) {
                game->keeper().DroidHelpID.push_back(help->ID);
            }
        }
        mission = &Play(std::move(map), std::move(devices));
        return *mission;
    }

    // Tokens as `quon play --moves` takes them, each through the input queue as the player
    // gives it, then the half second before the next action.
    void Input(std::string_view line) {
        std::string error;
        const auto tokens = ParseMoveTokens(line, error);
        ASSERT_TRUE(tokens) << error;
        for (const MoveToken& token : *tokens) {
            FeedToken(game->engine().inputQueue(), game->engine().clock().realTime(), *mission,
                      token);
            Pass(token.kind == MoveToken::Kind::wait ? token.seconds : PlayTiming::kAfterInput);
        }
    }

    // One step by arrow key, a skip by Space (MoveDir::none), a diagonal step by a tap on the
    // cell with one diagonal step allowed.
    void Step(MoveDir dir) {
        const auto [x, y] = Hero();
        switch (dir) {
            case MoveDir::right: Input("right"); return;
            case MoveDir::left: Input("left"); return;
            case MoveDir::up: Input("up"); return;
            case MoveDir::down: Input("down"); return;
            case MoveDir::none: Input("space"); return;
            default: break;
        }
        const bool right = dir == MoveDir::rightUp || dir == MoveDir::rightDown;
        const bool up = dir == MoveDir::rightUp || dir == MoveDir::leftUp;
        mission->State().ninjaValues.diagonalStepActive = true;
        mission->State().ninjaValues.diagonalStepLimit = 1;
        Input("tap:" + std::to_string(x + (right ? 1 : -1)) + "," + std::to_string(y + (up ? -1 : 1)));
    }
    void Skip() { Step(MoveDir::none); }

    std::pair<std::int32_t, std::int32_t> Hero() const {
        std::int32_t x = -1;
        std::int32_t y = -1;
        mission->boardView.FindHero(x, y);
        return {x, y};
    }

    template <class Kind = Droid>
    Kind* At(std::int32_t index) {
        return Entity<Kind>(*mission, index);
    }

    const std::vector<std::string>& KillMessages() const { return mission->State().killMessages; }
    std::string LastKill() const {
        return mission->State().killMessages.empty() ? "" : mission->State().killMessages.back();
    }

    NinjaController* mission = nullptr;
};

}  // namespace quon::test
