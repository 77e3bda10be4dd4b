#pragma once
// A headless game on the real content, and small map builders, for the mission's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "entities/droid.hpp"
#include "content/map_description.hpp"
#include "mission/ninja_controller.hpp"
#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "screens/game.hpp"

namespace quon::test {

inline DroidDescription Entry(DroidType type, std::int32_t x, std::int32_t y, std::int32_t index,
                              bool active = true) {
    DroidDescription d;
    d.droidType = type;
    d.xpos = x;
    d.ypos = y;
    d.index = index;
    d.active = active;
    return d;
}

inline MapDescription Board(std::int32_t width, std::int32_t height, std::int32_t heroX = 0,
                            std::int32_t heroY = 0) {
    MapDescription map;
    map.name = "test";
    map.XSize = width;
    map.YSize = height;
    map.heroXPos = heroX;
    map.heroYPos = heroY;
    map.ExitX = width - 1;
    map.ExitY = 0;
    return map;
}

// Runs a rule operation on entity `index` of the mission's state and shows its events, as a
// turn would: op(EntityTurn&).
template <class Op>
auto OnEntity(NinjaController& mission, std::int32_t index, Op op) {
    TurnEvents events;
    EntityTurn turn{mission.State(), *mission.State().Find(index), events};
    if constexpr (std::is_void_v<decltype(op(turn))>) {
        op(turn);
        mission.PlayEvents(events);
    } else {
        auto answer = op(turn);
        mission.PlayEvents(events);
        return answer;
    }
}

// The same for an operation on the whole mission: op(MissionState&, TurnEvents&).
template <class Op>
auto OnMission(NinjaController& mission, Op op) {
    TurnEvents events;
    if constexpr (std::is_void_v<decltype(op(mission.State(), events))>) {
        op(mission.State(), events);
        mission.PlayEvents(events);
    } else {
        auto answer = op(mission.State(), events);
        mission.PlayEvents(events);
        return answer;
    }
}

class MissionTest : public ::testing::Test {
protected:
    static constexpr double kFrame = engine::Engine::kHeadlessDt;

    void SetUp() override {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.seed = 11;
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front().ToString());
    }

    // Loads the mission scene on `map` and lets the set-up finish.
    NinjaController& Play(MapDescription map, double seconds = 1.0) { return Play(std::move(map), {}, seconds); }
    // With `devices` equipped, in slot order.
    NinjaController& Play(MapDescription map, std::vector<NinjaDevice> devices, double seconds = 1.0) {
        game->StartMission(std::move(map), std::move(devices));
        game->RunFor(seconds);
        NinjaController* mission = game->Mission();
        EXPECT_NE(mission, nullptr);
        return *mission;
    }

    void Pass(double seconds) { game->RunFor(seconds); }

    template <class Kind = Droid>
    Kind* Entity(NinjaController& mission, std::int32_t index) {
        return dynamic_cast<Kind*>(mission.boardView.ninjaEnemies.Find(index));
    }

    std::unique_ptr<Game> game;
};

}  // namespace quon::test
