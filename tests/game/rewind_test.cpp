// Taking turns back: the allowance, its refusals and what a rewind restores.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// The colour the button's text is expected to take once the allowance is spent; while rewinds
// remain it is white, even when there is no turn to take back yet.
const engine::Color kUnavailable = engine::Color::Rgb8(175, 230, 231, 255);

// Drives rewinds through the player's input path and reads the results on both sides: the
// mission's state and what the player sees and hears, which is the counter on the reset button and
// the refusal sound.
class RewindTest : public TurnTest {
protected:
    std::string ButtonText() const { return mission->hud.resetDisplay->text->text; }
    engine::Color ButtonColour() const { return mission->hud.resetDisplay->text->color; }
    // Counts the refusal clips among the effects in the recording audio's list, so a second
    // refusal in one test would read 2. The cast is to a reference: with another audio back end it
    // throws std::bad_cast instead of quietly counting nothing.
    int WrongPlaceSounds() {
        auto& audio = dynamic_cast<engine::RecordingAudio&>(game->engine().audio());
        return static_cast<int>(std::count_if(audio.effects().begin(), audio.effects().end(),
                                              [](const engine::EffectShot& s) {
                                                  return s.clip == "wrongPlace";
                                              }));
    }
    void Rewind() { Input("backspace"); }
};

TEST_F(RewindTest, RefusedRightAfterTheLoadThoughTheButtonIsWhite) {
    Start(7, 3, 3, 1, {Facing(DroidType::robot, 0, 0, 0, true)});
    EXPECT_EQ(ButtonText(), "3/3");
    EXPECT_EQ(ButtonColour(), engine::Color::White());
    Rewind();
    EXPECT_EQ(WrongPlaceSounds(), 1);
    EXPECT_EQ(mission->State().rewindsLimit, 3);
    // A refusal must cost nothing: the allowance stays at 3, no turn is counted and no "Reset one
    // turn" message is added.
    EXPECT_EQ(mission->State().stepStorage.steps, 0);
    EXPECT_TRUE(mission->State().heroMessages.empty());
}

TEST_F(RewindTest, TwoStepsTwoRewindsBackToTheStart) {
    Start(7, 3, 3, 1, {Facing(DroidType::robot, 0, 1, 0, true), Facing(DroidType::alerted, 6, 2, 1, false)});
    // Copies, not references: the droids' live values change with the steps below, and these have
    // to keep the state of the start.
    const DroidValues robotAtStart = At(0)->values();
    const DroidValues alertedAtStart = At(1)->values();
    Step(MoveDir::right);  // seen by the robot: one alarm
    Step(MoveDir::up);
    ASSERT_TRUE(mission->State().killMessages.empty()) << mission->State().killMessages.front();
    // Without an alarm here, the later checks for 0 alarms and "0/5" would pass even if a rewind
    // restored nothing.
    ASSERT_GT(mission->State().ninjaValues.alarms, 0);
    Rewind();
    Rewind();
    EXPECT_EQ(Hero(), std::make_pair(3, 1));
    EXPECT_EQ(At(0)->values(), robotAtStart);
    DroidValues alerted = At(1)->values();
    EXPECT_TRUE(alerted.aimActive) << "an alerted droid is always aimed again";
    // The aim flag is the one field allowed to differ from the start, so it is levelled before the
    // whole-value comparison checks the others.
    alerted.aimActive = alertedAtStart.aimActive;
    EXPECT_EQ(alerted, alertedAtStart);
    // The values alone could be right while the drawn droid stands elsewhere, so its object is
    // compared with the tile it started on.
    EXPECT_EQ(At(0)->object().position().x, mission->boardView.tiles(0, 1)->position().x);
    EXPECT_EQ(mission->State().ninjaValues.alarms, 0);
    EXPECT_EQ(mission->hud.alarmsCount->text->text, "0/5");
    EXPECT_EQ(ButtonText(), "1/3");
    EXPECT_EQ(mission->State().heroMessages, (std::vector<std::string>{"Reset one turn", "Reset one turn"}));
    // Two turns were played and two taken back, so this is refused for want of a turn although one
    // rewind is left; the button therefore stays at "1/3".
    Rewind();  // nothing left to take back in this attempt
    EXPECT_EQ(WrongPlaceSounds(), 1);
    EXPECT_EQ(ButtonText(), "1/3");
}

TEST_F(RewindTest, AllowanceRunsOutAndARestartRenewsIt) {
    Start(7, 3, 3, 2, {Facing(DroidType::robot, 0, 0, 0, true)});
    // Four turns against an allowance of three: after three rewinds one turn still remains, so the
    // refusal that follows can only come from the spent allowance.
    for (int i = 0; i < 4; ++i) {
        Skip();
    }
    for (int i = 0; i < 3; ++i) {
        Rewind();
    }
    EXPECT_EQ(ButtonText(), "0/3");
    EXPECT_EQ(ButtonColour(), kUnavailable);
    EXPECT_EQ(mission->State().stepStorage.steps, 1);
    Rewind();
    EXPECT_EQ(WrongPlaceSounds(), 1);
    EXPECT_EQ(mission->State().stepStorage.steps, 1);

    // Walk into the robot's row in front of it; the failure rebuilds the board.
    Step(MoveDir::up);
    Step(MoveDir::up);
    Skip();
    ASSERT_FALSE(mission->State().killMessages.empty());
    // The failure is shown for two seconds before the board is rebuilt, and the full allowance
    // comes back only with that rebuild.
    Pass(2.0);
    EXPECT_EQ(mission->State().rewindsLimit, 3);
    EXPECT_EQ(ButtonText(), "3/3");
}

TEST_F(RewindTest, ElevenTurnsKeepTheLastTen) {
    Start(12, 1, 0, 0);
    for (int i = 0; i < 11; ++i) {
        Step(MoveDir::right);
    }
    // The list of snapshots is capped while the step counter runs on. After eleven steps from x =
    // 0 the ten kept entries hold x = 2 to 11, and a rewind returns to the last but one, x = 10.
    const auto& entries = mission->State().stepStorage.valArray;
    EXPECT_EQ(mission->State().stepStorage.steps, 11);
    EXPECT_EQ(entries.front().currentX, 2) << "the snapshot of the start and of turn 1 fell out";
    EXPECT_EQ(entries.back().currentX, 11);
    Rewind();
    EXPECT_EQ(Hero(), std::make_pair(10, 0));
}

// A droid killed from behind and brought back by a rewind is drawn again: before, it walked,
// saw and shot unseen.
TEST_F(RewindTest, ADroidTheRewindBringsBackIsShownAgain) {
    Start(7, 3, 2, 2, {Facing(DroidType::turret, 3, 2, 0, true)});
    // The steal is armed by hand, with the kill flag set, so that one skipped turn beside the
    // turret's back is enough to take it off the board.
    mission->State().ninjaValues.stealSteps = 1;
    mission->State().ninjaValues.stealKill = true;
    Skip();
    ASSERT_FALSE(At(0)->IsActive());
    ASSERT_FALSE(At(0)->object().activeSelf());
    Rewind();
    EXPECT_TRUE(At(0)->IsActive());
    EXPECT_TRUE(At(0)->object().activeSelf());
}

TEST_F(RewindTest, ResourcesMessageCanShowAgainAfterARewind) {
    DroidDescription metals = Entry(DroidType::card, 5, 0, 0);
    metals.artifactType = ArtifactType::QuonMetall;
    metals.lootAmount = 1;
    Start(7, 2, 0, 1, {metals});
    Skip();
    mission->State().ninjaValues.QuonMetals += 1;  // as the terminal hands it out
    OnMission(*mission, [](MissionState& s, TurnEvents& e) { rules::ResourceCheck(s, e); });
    ASSERT_TRUE(mission->State().ninjaValues.AllResourcesCollected);
    // Puts a finished turn after the pickup, so that taking one turn back lands before the metals
    // were added and the flag was set.
    Skip();
    // The rewind itself; the release handler's resource check would follow it.
    OnMission(*mission, [](MissionState& s, TurnEvents& e) { rules::RewindOneTurn(s, e); });
    EXPECT_FALSE(mission->State().ninjaValues.AllResourcesCollected);
}

}  // namespace
}  // namespace quon::test
