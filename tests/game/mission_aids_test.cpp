// The aids over a running mission, through the player's input on small boards: the turn count
// against par, the restart, and the hint on the game's thread (headless) and on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "mission/mission_aids.hpp"
#include "mission/mission_dump.hpp"
#include "rules/hint.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// The exit opens once the hero has passed the sensor at (x, 1).
MapDescription WithSensor(std::int32_t heroX, std::int32_t heroY, std::int32_t x) {
    MapDescription map = Board(5, 2, heroX, heroY);
    DroidDescription sensor = Entry(DroidType::linecard, x, 1, 1);
    sensor.artifactType = ArtifactType::ExitTrigger;
    map.droids = {sensor};
    return map;
}

class MissionAidsTest : public TurnTest {
protected:
    MissionAids& Aids() { return *mission->object().GetComponent<MissionAids>(); }
    nlohmann::ordered_json Dump() { return DumpMission(*mission); }
};

TEST_F(MissionAidsTest, TheTopBarCountsTurnsAgainstPar) {
    MapDescription map = Board(5, 2, 0, 1);
    Start(map);
    Input("right");
    EXPECT_EQ(Aids().turnsLabel->text->text, "Turn 1");
    map.solutions.exit = StoredRun{.devices = "", .moves = "right right right right up", .turns = 5, .alarms = 0, .haul = {}, .keys = 0};
    Start(map);
    Input("right space");
    EXPECT_EQ(Aids().turnsLabel->text->text, "Turn 2 / par 5");
}

// The restart rebuilds the board as a failure's end does, on both paths; over a dialog it does
// nothing.
TEST_F(MissionAidsTest, RestartRebuildsTheBoardAsANewAttempt) {
    struct Case {
        const char* moves;
        std::pair<std::int32_t, std::int32_t> hero;
        std::int32_t attempt;
    };
    const Case cases[] = {
        {"right right restart", {0, 1}, 2},
        {"right restart right restart", {0, 1}, 3},
        {"right exit restart", {1, 1}, 1},  // the leave dialog is open
        {"right exit restart no up", {1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        Start(Board(5, 2, 0, 1));
        Input(c.moves);
        EXPECT_EQ(Hero(), c.hero);
        EXPECT_EQ(mission->State().attempt, c.attempt);

        MissionState rulesOnly = NewMission(MakeMissionSetup(Board(5, 2, 0, 1), {}, {.seed = 11}));
        std::string error;
        PlayMovesRulesOnly(rulesOnly, *ParseMoveTokens(c.moves, error));
        EXPECT_EQ((std::pair{rulesOnly.heroX, rulesOnly.heroY}), c.hero);
        EXPECT_EQ(rulesOnly.attempt, c.attempt);
    }
}

// The hint shows the first move of a best way out, whichever control asked, and never changes
// the state; the next move hides it.
TEST_F(MissionAidsTest, TheHintShowsTheNextMoveAndGoesWithTheNextMove) {
    struct Case {
        const char* ask;
        MapDescription map;
        bool exitOpen;
        const char* text;
        nlohmann::ordered_json cell;
    };
    MapDescription walled = Board(3, 1, 0, 0);
    walled.blocks1 = {Entry(DroidType::blocked, 1, 0, 1)};
    const Case cases[] = {
        {"showhint", WithSensor(0, 1, 1), false, "Hint: step to the marked cell", {1, 1}},
        {"key:H", WithSensor(4, 1, 3), false, "Hint: step to the marked cell", {3, 1}},
        {"showhint", WithSensor(4, 0, 1), true, "Hint: leave through the exit", {4, 0}},
        {"showhint", walled, false, MissionAids::kNoWayOut, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.map);
        mission->State().exitOpen = c.exitOpen;
        const MissionState before = mission->State();
        if (std::string(c.ask) == "key:H") {
            game->engine().inputQueue().Press(engine::Key::H, game->engine().clock().realTime());
            Pass(PlayTiming::kAfterInput);
        } else {
            Input(c.ask);
        }
        EXPECT_TRUE(mission->State() == before);
        const auto shown = Dump()["hintShown"];
        ASSERT_TRUE(shown.is_object());
        EXPECT_EQ(shown["text"], c.text);
        EXPECT_EQ(shown["cell"], c.cell);
        EXPECT_EQ(mission->object().parent()->FindChild("hintMarker") != nullptr, !c.cell.is_null());
        Input("space");
        EXPECT_FALSE(Dump().contains("hintShown"));
        EXPECT_EQ(mission->object().parent()->FindChild("hintMarker"), nullptr);
    }
}

// In the window the search runs on a thread of its own: a move before it answers cancels it.
class ThreadedAidsTest : public MissionAidsTest {
protected:
    void SetUp() override {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.seed = 11;
        options.engine.backgroundThreads = true;
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front().ToString());
    }
};

TEST_F(ThreadedAidsTest, TheSearchAnswersOnItsThreadAndAMoveCancelsIt) {
    Start(WithSensor(0, 1, 1));
    Aids().AskHint();
    ASSERT_TRUE(Aids().Searching() || Aids().Shown());
    for (int frame = 0; frame < 5000 && !Aids().Shown(); ++frame) {
        Pass(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Aids().Shown());
    EXPECT_EQ(Aids().Shown()->cell, (std::pair<std::int32_t, std::int32_t>{1, 1}));

    Input("space");
    Aids().AskHint();
    Input("up");  // the question was about the board before this move
    EXPECT_FALSE(Aids().Searching());
    EXPECT_FALSE(Aids().Shown());
}

}  // namespace
}  // namespace quon::test
