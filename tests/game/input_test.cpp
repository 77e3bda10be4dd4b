// The player's input: what a tap, a drag, a key or a held press becomes, the cool-down between
// actions, the buttons, the step markers and the target modes' taps.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "entities/droid_kinds.hpp"
#include "input_fixture.hpp"
#include "progress/settings.hpp"

namespace quon::test {
namespace {

using engine::InputEvent;
using engine::Key;
using Cells = std::set<std::pair<std::int32_t, std::int32_t>>;

// The hero stands on (3, 2) with a locked door above him on (3, 1). Every case starts a new board,
// so no cool-down or step carries over from the case before.
TEST_F(InputTest, TapIsAStepOnlyOnAFreeNeighbour) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        std::pair<std::int32_t, std::int32_t> hero;
        std::int32_t turns;
    };
    // Only (4, 2) shares a side with the hero and is free. The other taps must leave both the
    // hero's place and the turn count alone, so a refused tap costs nothing.
    const Case cases[] = {
        {"a neighbour", 4, 2, {4, 2}, 1},
        {"the hero's own cell", 3, 2, {3, 2}, 0},
        {"two columns away", 5, 2, {3, 2}, 0},
        {"a diagonal without the skill", 4, 1, {3, 2}, 0},
        {"a locked door", 3, 1, {3, 2}, 0},
        {"off the board", 3, -2, {3, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 5, 3, 2, {Entry(DroidType::blocked, 3, 1, 9)});
        Tap(c.x, c.y);
        Pass(0.5);
        EXPECT_EQ(Hero(), c.hero);
        EXPECT_EQ(Turns(), c.turns);
    }
}

TEST_F(InputTest, DragFromANeighbourToAnotherCellIsNoAction) {
    Start(7, 3, 3, 1);
    // The distance on screen between two columns, measured on the board itself, so the drag does
    // not depend on the window's size or the camera.
    const float cellWidth = Cell(1, 1).x - Cell(0, 1).x;
    // Two moving frames plus the step at the release make three steps of a third of a cell, so the
    // pointer travels exactly one column.
    Drag(Cell(4, 1), {cellWidth / 3, 0}, 2);  // lets go over (5, 1)
    Pass(0.5);
    EXPECT_EQ(Hero(), std::make_pair(3, 1));
    EXPECT_EQ(Turns(), 0);
    // Both ends of the drag were read, so the missing turn comes from the press and release cells
    // differing and not from lost events.
    EXPECT_EQ(mission->boardInput.upClick.x, 5);
    EXPECT_EQ(mission->boardInput.downClick.x, 4);
}

// Had the refused third tap stored a turn, the rewind would use that one up and leave the hero on
// (2, 1) instead of (1, 1).
TEST_F(InputTest, ReleaseDuringTheCoolDownStoresNoTurn) {
    Start(7, 3, 0, 1);
    Tap(1, 1);
    Pass(0.5);
    Tap(2, 1);
    Pass(0.2);
    Tap(3, 1);  // 0.2 s after the last action: not one
    Pass(0.5);
    EXPECT_EQ(Hero(), std::make_pair(2, 1));
    EXPECT_EQ(Turns(), 2);
    PressKey(Key::Backspace);  // takes back the step to (2, 1), not a turn of the refused tap
    Pass(0.5);
    EXPECT_EQ(Hero(), std::make_pair(1, 1));
    EXPECT_EQ(Turns(), 1);
}

TEST_F(InputTest, KeysPressedInOneFrameGiveOneAction) {
    struct Case {
        const char* name;
        engine::Key first, second;
        std::pair<std::int32_t, std::int32_t> hero;
    };
    // The order of the presses does not decide: Right wins over a Down queued before it. With
    // Space and Backspace the hero stays put and one turn is counted, which is the skip.
    const Case cases[] = {
        {"an arrow and Space", Key::Right, Key::Space, {4, 1}},
        {"two arrows: the horizontal one", Key::Down, Key::Right, {4, 1}},
        {"Space and Backspace", Key::Space, Key::Backspace, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 3, 3, 1);
        // Both keys go down before a frame passes, so the game meets them together. They come up a
        // frame later, and neither the second key nor the releases may add a turn.
        Push(InputEvent::KeyDown(c.first, Now()));
        Push(InputEvent::KeyDown(c.second, Now()));
        Pass(kFrame);
        Push(InputEvent::KeyUp(c.first, Now()));
        Push(InputEvent::KeyUp(c.second, Now()));
        Pass(0.5);
        EXPECT_EQ(Hero(), c.hero);
        EXPECT_EQ(Turns(), 1);
        // The count of rewinds is the same after all three pairs, so a Backspace beside Space has
        // not spent one.
        EXPECT_EQ(mission->State().rewindsLimit, 3);
    }
}

TEST_F(InputTest, ArrowKeysStopAtTheEdges) {
    struct Case {
        const char* move;
        std::int32_t x, y;
    };
    // Each hero stands in the middle of the edge he walks into. Row 0 is the top one, so "up" is
    // tried from y = 0 and "down" from y = 2.
    const Case cases[] = {{"right", 2, 1}, {"left", 0, 1}, {"up", 1, 0}, {"down", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        Start(3, 3, c.x, c.y);
        Moves(c.move);
        EXPECT_EQ(Hero(), std::make_pair(c.x, c.y));
        EXPECT_EQ(Turns(), 0);
    }
}

TEST_F(InputTest, ButtonsReadAsTheirActions) {
    struct Case {
        const char* moves;
        std::pair<std::int32_t, std::int32_t> hero;
        std::int32_t turns;
        MissionCommand last;
    };
    // The rewind line goes from column 3 to 4 to 5 and back to 4, and the turns from 2 back to 1.
    // Leaving takes no turn.
    const Case cases[] = {
        {"skip", {3, 1}, 1, MissionCommand::Skip()},
        {"right right rewind", {4, 1}, 1, MissionCommand::Rewind()},
        {"exit", {3, 1}, 0, MissionCommand::Leave()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        Start(7, 3, 3, 1);
        MissionCommand last;
        // Each accepted command overwrites the one before, so after "right right rewind" only the
        // rewind is left to compare.
        mission->commandAccepted = [&last](const MissionCommand& command) { last = command; };
        Moves(c.moves);
        EXPECT_EQ(Hero(), c.hero);
        EXPECT_EQ(Turns(), c.turns);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(InputTest, LongPressOpensTheHelpOnlyAfterTwoSeconds) {
    struct Case {
        double hold;
        bool opens;
    };
    // The two holds lie just either side of the two seconds.
    for (const Case& c : {Case{1.9, false}, Case{2.1, true}}) {
        SCOPED_TRACE(c.hold);
        Start(7, 3, 3, 1);
        const NoteRef help = game->content().Notes().deviceHelp.front();
        Push(InputEvent::PointerDown(Cell(3, 1), Now()));
        Pass(kFrame);
        mission->boardInput.helpNote = help;  // what a device button's press gives
        Pass(c.hold);
        EXPECT_EQ(mission->dialogs.deviceHelpDialog->activeSelf(), c.opens);
        EXPECT_EQ(mission->inputBlocked, c.opens);
        // Letting go clears the note and stops the timer whether or not the help has opened, and
        // the press never turns into a turn.
        Push(InputEvent::PointerUp(Cell(3, 1), Now()));
        Pass(kFrame);
        EXPECT_EQ(mission->boardInput.helpNote, nullptr);
        EXPECT_FALSE(mission->boardInput.helpTimerActive);
        EXPECT_EQ(Turns(), 0);
        if (!c.opens) {
            continue;
        }
        ASSERT_NE(mission->dialogs.helpNoteObject, nullptr);
        EXPECT_EQ(mission->dialogs.helpNoteObject->Find("title")->text->text, help->Title);
        // Return must free the input within two frames, while the dialog gets another 0.6 s to
        // become inactive.
        PressKey(Key::Return);
        Pass(kFrame * 2);
        EXPECT_FALSE(mission->inputBlocked);
        Pass(0.6);
        EXPECT_FALSE(mission->dialogs.deviceHelpDialog->activeSelf());
        Moves("right");  // play goes on
        EXPECT_EQ(Turns(), 1);
    }
}

TEST_F(InputTest, StepMarkersOnTheCellsTheHeroCanStepTo) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        bool diagonal;
        Cells cells;
        bool doorBlasted = false;  // a mine blast took the door but did not open it
    };
    const Case cases[] = {
        {"four neighbours", 3, 1, false, {{2, 1}, {4, 1}, {3, 0}, {3, 2}}},
        {"a corner keeps to the board", 0, 0, false, {{1, 0}, {0, 1}}},
        {"never on a locked door", 5, 1, false, {{4, 1}, {5, 0}, {5, 2}}},
        {"nor on a door a blast took, which still holds its cell", 5, 1, false, {{4, 1}, {5, 0}, {5, 2}}, true},
        {"diagonal steps: the eight and the hero's own",
         1,
         1,
         true,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 3, c.x, c.y, {Entry(DroidType::blocked, 6, 1, 9)});
        // The flags are written straight into the state, so the test itself asks for the markers
        // afterwards.
        mission->State().ninjaValues.diagonalStepActive = c.diagonal;
        mission->State().Find(9)->values.isActive = !c.doorBlasted;
        mission->boardInput.ShowStepHighlights();
        Cells marked;
        for (const engine::SceneObject* marker : mission->boardInput.highligts) {
            for (const auto& [x, y] : c.cells) {
                engine::Vec3 at = mission->boardView.TileLocalPosition(x, y);
                // A marker sits 0.7 off its tile in z. The positions are compared exactly, so the
                // offset here must be the same float as the board's.
                at.z -= 0.7f;
                if (marker->localPosition() == at) {
                    marked.insert({x, y});
                    // The name ends in the offset from the hero: with the hero on (3, 1), the
                    // marker on (2, 1) is "pathHighlight-10".
                    EXPECT_EQ(marker->name(), "pathHighlight" + std::to_string(x - c.x) + std::to_string(y - c.y));
                    EXPECT_EQ(marker->sprite->name, "marker_step");
                }
            }
        }
        EXPECT_EQ(marked, c.cells);
        // The set holds only expected cells, so a marker elsewhere or a second one on the same
        // cell shows up only in this count.
        EXPECT_EQ(mission->boardInput.highligts.size(), c.cells.size());
        if (c.doorBlasted) {
            Moves("right");
            EXPECT_EQ(Hero(), std::make_pair(c.x, c.y)) << "the rules refuse the step the markers leave out";
        }
    }
}

TEST_F(InputTest, StepMarkersFollowTheHero) {
    Start(7, 3, 3, 1);
    Moves("right");
    // The old markers must be gone, or there would be more than four. The check also has to stop
    // the test here, as back() on an empty list is undefined.
    ASSERT_EQ(mission->boardInput.highligts.size(), 4u);
    engine::Vec3 right = mission->boardView.TileLocalPosition(5, 1);
    right.z -= 0.7f;
    // The right-hand neighbour's marker is the last one made, and after the step to (4, 1) it
    // belongs on (5, 1).
    EXPECT_EQ(mission->boardInput.highligts.back()->localPosition(), right);
}

TEST_F(InputTest, TheLastDiagonalStepSwitchesDiagonalStepsOff) {
    Start(7, 5, 3, 2);
    mission->State().ninjaValues.diagonalStepActive = true;
    // One diagonal step is left. The tap from (3, 2) to (4, 1) uses it up, so the next diagonal
    // tap, on (5, 0), is refused and takes no turn.
    mission->State().ninjaValues.diagonalStepLimit = 1;
    Tap(4, 1);
    Pass(0.5);
    EXPECT_EQ(Hero(), std::make_pair(4, 1));
    EXPECT_FALSE(mission->State().ninjaValues.diagonalStepActive);
    EXPECT_EQ(mission->State().ninjaValues.diagonalStepLimit, 0);
    Tap(5, 0);
    Pass(0.5);
    EXPECT_EQ(Hero(), std::make_pair(4, 1));
    EXPECT_EQ(Turns(), 1);
}

TEST_F(InputTest, InvisibilityWearsOffWithTheTurnsTaken) {
    Start(7, 5, 3, 2);
    mission->State().ninjaValues.invisible = true;
    mission->State().ninjaValues.invisibleLimit = 2;
    Moves("skip tap:3,2");  // a tap on the hero's own cell takes no turn
    // Of the two turns only the skip has counted, so the limit goes from 2 to 1. The step to the
    // right then brings it to 0 and ends the invisibility.
    EXPECT_EQ(mission->State().ninjaValues.invisibleLimit, 1);
    EXPECT_TRUE(mission->State().ninjaValues.invisible);
    Moves("right");
    EXPECT_EQ(mission->State().ninjaValues.invisibleLimit, 0);
    EXPECT_FALSE(mission->State().ninjaValues.invisible);
}

TEST_F(InputTest, TargetTapsOfTheSkillsWaitingForOne) {
    struct Case {
        const char* name;
        SkillType mode;
        std::int32_t x, y;
        int taps;
        bool frozen;
        SkillType modeAfter;
        std::int32_t attempts;
    };
    // The hero is on (3, 4). A droid out of line leaves the attempts at 0, an empty cell counts as
    // a miss, and the fourth miss ends the mode and sets the attempts back to 0. The phase door's
    // cell is two rows off with a reach of 1.
    const Case cases[] = {
        {"a droid in the hero's row freezes", SkillType::freeze, 1, 4, 1, true, SkillType::none, 0},
        {"a droid three rows away stays as it is", SkillType::freeze, 5, 1, 1, false, SkillType::freeze, 0},
        {"four misses give the freeze up", SkillType::freeze, 2, 2, 4, false, SkillType::none, 0},
        {"a phase door beyond its reach is a miss", SkillType::phaseDoor, 3, 2, 1, false,
         SkillType::phaseDoor, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 5, 3, 4, {Entry(DroidType::turret, 1, 4, 0), Entry(DroidType::turret, 5, 1, 1)});
        mission->State().target_mode = c.mode;
        mission->State().ninjaValues.freezeDuration = 2;
        mission->State().targetReach = 1;  // the phase door's power
        for (int i = 0; i < c.taps; ++i) {
            Tap(c.x, c.y);
            Pass(0.5);
        }
        // Either turret counts, so freezing the wrong one would also fail the cases that expect
        // none.
        const bool frozen = At(0)->values().frozen || At(1)->values().frozen;
        EXPECT_EQ(frozen, c.frozen);
        EXPECT_EQ(mission->State().target_mode, c.modeAfter);
        EXPECT_EQ(mission->State().ninjaValues.targetAttempts, c.attempts);
        EXPECT_EQ(Hero(), std::make_pair(3, 4));
    }
}

// The stored effects volume reaches the mission's sounds from the game's start.
TEST_F(InputTest, EffectsPlayAtTheStoredEffectsVolume) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        float volume;
    };
    const Case cases[] = {{"stored", 0.3f, 0.3f}, {"none stored", std::nullopt, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto preferences = std::make_unique<engine::MemoryPreferences>();
        // With nothing stored the key is left out altogether, and the effects must then play at
        // 0.5.
        if (c.stored) {
            preferences->SetFloat(kSFXVolumeKey, *c.stored);
        }
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.preferences = std::move(preferences);
        // The volume has to be in the preferences before the load, and the mission must be started
        // afterwards so that it runs in this new game.
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game);
        Start(7, 3, 3, 1);
        Input("right");
        const auto& audio = dynamic_cast<engine::RecordingAudio&>(game->engine().audio());
        // Without at least one recorded effect the loop below would pass having compared nothing.
        ASSERT_FALSE(audio.effects().empty()) << "the step's click";
        for (const engine::EffectShot& shot : audio.effects()) {
            EXPECT_FLOAT_EQ(shot.volume, c.volume) << shot.clip;
        }
    }
}

}  // namespace
}  // namespace quon::test
