// The hero's messages and the droid help, through the player's input on small boards: each
// message of the board in its colour and size, where the bubble stays, the droid help closed
// at once, and the spotlight panel hidden.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_hero.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

DroidDescription Holding(DroidType type, ArtifactType artifact, std::int32_t x, std::int32_t y, std::int32_t index,
                         std::int32_t amount = 0) {
    DroidDescription d = Entry(type, x, y, index);
    d.artifactType = artifact;
    d.lootAmount = amount;
    return d;
}

MapDescription Row(std::vector<DroidDescription> entries, std::vector<KeyTileConnection> links = {}) {
    MapDescription map = Board(5, 2, 0, 1);
    map.droids = std::move(entries);
    map.keyTileConnections = std::move(links);
    return map;
}

class MissionDialogsTest : public TurnTest {
protected:
    NinjaHero& HeroView() { return *mission->boardView.ninjaHero(); }
    std::string Bubble() {
        return HeroView()._playMessage->activeSelf() ? HeroView()._playMessageText->text->text : "";
    }
};

TEST_F(MissionDialogsTest, EachMessageOfTheBoardInItsColourAndSize) {
    struct Case {
        const char* text;
        bool gold;
        MapDescription map;
        const char* moves;
        std::function<void(MissionState&)> tweak = {};
    };
    const auto drained = [](MissionState& s) { s.ninjaValues.powerToUse = 0; };
    DroidDescription guarded = Entry(DroidType::blocked, 3, 1, 9);
    MapDescription keyed = Row({Holding(DroidType::card, ArtifactType::alarmSupress, 1, 1, 1)}, {{1, 9}});
    keyed.blocks1 = {guarded};
    MapDescription beside = Row({Facing(DroidType::turret, 1, 1, 1, true)});
    const Case cases[] = {
        {"Reset one turn", false, Row({}), "right rewind"},
        {"All resources collected", true, Row({Holding(DroidType::card, ArtifactType::QuonMetall, 1, 1, 1, 2)}), "right"},
        {"infra-red signature accepted - entrance opened", true,
         Row({Holding(DroidType::linecard, ArtifactType::ExitTrigger, 1, 1, 1)}), "right"},
        {"Power shield off", false, keyed, "right"},
        {"Suite battery recharged", false, Row({Holding(DroidType::card, ArtifactType::powerBattery, 1, 1, 1)}), "right",
         drained},
        {"Suite battery recharged +1 power", false,
         Row({Holding(DroidType::card, ArtifactType::smallBattery, 1, 1, 1, 1)}), "right", drained},
        {"Drone Connected", false, beside, "space", [](MissionState& s) { s.ninjaValues.stealSteps = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Start(c.map);
        if (c.tweak) {
            c.tweak(mission->State());
        }
        Input(c.moves);
        EXPECT_EQ(Bubble(), c.text);
        const engine::TextLook& look = *HeroView()._playMessageText->text;
        EXPECT_EQ(look.color, c.gold ? engine::Color::Yellow() : engine::Color::White());
        EXPECT_FLOAT_EQ(look.fontSize, c.gold ? 29 : 25);
    }
}

// The bubble follows the hero but keeps a column inside the board; a new message replaces the
// one showing and starts its animation again.
TEST_F(MissionDialogsTest, TheBubbleStaysOnTheBoardAndANewMessageReplacesTheLast) {
    Start(Row({Holding(DroidType::card, ArtifactType::QuonMetall, 1, 1, 1, 2)}));
    NinjaHero& view = HeroView();
    Input("right");
    EXPECT_EQ(Bubble(), "All resources collected");
    Input("rewind");
    EXPECT_EQ(Bubble(), "Reset one turn");
    EXPECT_LT(view.msgAnim->stateTime, 0.6f) << "started again";
    EXPECT_LT(mission->boardView.hero->position().x, view.leftX + 1) << "the hero stands in column 0";
    EXPECT_FLOAT_EQ(view._playMessage->position().x, view.leftX + 1);
    // A text too long for the board breaks into lines no wider than the room around the bubble.
    auto staysOnTheBoard = [&view] {
        const float x = view._playMessage->position().x;
        const float wrap = view._playMessageText->text->wrapWidth;
        EXPECT_GT(wrap, 0);
        EXPECT_GE(x - wrap / 2, view.leftX);
        EXPECT_LE(x + wrap / 2, view.rightX);
    };
    staysOnTheBoard();
    Input("right right right right wait:1");
    EXPECT_FLOAT_EQ(view._playMessage->position().x, view.rightX - 1);
    staysOnTheBoard();
}

// A tap beside the droid help's card closes it at once; the board stays closed while another
// dialog of the same turn is up.
TEST_F(MissionDialogsTest, ATapBesideTheDroidHelpClosesItAtOnce) {
    DroidDescription sensor = Holding(DroidType::linecard, ArtifactType::DroidHelp, 2, 0, 1);
    sensor.droidHelpImage = "robot";
    DroidDescription note = Holding(DroidType::card, ArtifactType::QuonNote, 0, 0, 2);
    note.note = game->content().Notes().Find(101);
    MapDescription map = Board(5, 2, 0, 1);
    map.droids = {sensor, note};
    Start(map);
    Input("up");
    ASSERT_TRUE(mission->dialogs.DroidHelpOpen());
    ASSERT_TRUE(mission->dialogs.NoteOpen());
    game->engine().inputQueue().Tap({4, 4}, game->engine().clock().realTime());
    Pass(kFrame * 3);
    EXPECT_FALSE(mission->dialogs.droidHelpDialog->activeSelf());
    EXPECT_TRUE(mission->inputBlocked) << "the note is still open";
    Input("ok");
    EXPECT_FALSE(mission->inputBlocked);
    EXPECT_TRUE(DumpMission(*mission)["dialog"].is_null());
}

// Whatever closed a dialog, the next tap on a cell, skip or rewind is taken while the dialog
// hides: closing gives the board back the pointer at once.
TEST_F(MissionDialogsTest, TheTapRightAfterADialogClosesIsTaken) {
    DroidDescription sensor = Holding(DroidType::linecard, ArtifactType::DroidHelp, 1, 1, 1);
    sensor.droidHelpImage = "robot";
    DroidDescription note = Holding(DroidType::card, ArtifactType::QuonNote, 1, 1, 2);
    note.note = game->content().Notes().Find(101);
    struct Case {
        const char* dialog;
        std::vector<DroidDescription> entries;
        const char* opening;  // the moves that open it, one turn
        const char* closing;
        const char* next;
        std::int32_t turns;  // after the next move
    };
    const Case cases[] = {
        {"note", {note}, "right", "ok", "tap:2,1", 2},
        {"droidHelp", {sensor}, "right", "ok", "tap:2,1", 2},
        {"deviceHelp", {}, "", "ok", "tap:1,1", 1},
        {"leave", {}, "exit", "no", "skip", 1},
        {"leave", {}, "right exit", "no", "rewind", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.opening + " " + c.next);
        Start(Row(c.entries));
        Input(c.opening);
        if (std::string(c.dialog) == "deviceHelp") {
            mission->DeviceHelpDialog(game->content().Notes().deviceHelp.front());
        }
        ASSERT_EQ(DumpMission(*mission)["dialog"], c.dialog);
        Input(c.closing);
        Input(c.next);
        EXPECT_EQ(mission->State().stepStorage.steps, c.turns);
    }
}

// The spotlight help panel: a tap on it hides it, and the hole it spotlit a board piece with
// goes back under the canvas, so the board's rebuild after a failure leaves it whole.
TEST_F(MissionDialogsTest, TheSpotlightPanelIsHiddenAndItsHoleKeptOffTheBoard) {
    Start(Row({Facing(DroidType::robot, 2, 1, 1, false)}));
    for (engine::SceneObject* part : {mission->dialogs.helpDialog, mission->dialogs.shadowField, mission->dialogs.shadowHole}) {
        part->SetActive(true);
    }
    mission->dialogs.shadowHole->SetParent(*mission->boardView.tiles(1, 1));
    mission->dialogs.showHelp = true;
    game->engine().inputQueue().Tap({4, 4}, game->engine().clock().realTime());
    Pass(kFrame * 3);
    for (const engine::SceneObject* part : {mission->dialogs.helpDialog, mission->dialogs.shadowField, mission->dialogs.shadowHole}) {
        EXPECT_FALSE(part->activeSelf()) << part->name();
    }
    EXPECT_FALSE(mission->dialogs.showHelp);
    ASSERT_NE(mission->dialogs.shadowHole->parent(), nullptr);
    EXPECT_NE(mission->dialogs.shadowHole->parent()->GetComponent<engine::Canvas>(), nullptr);
    Input("right wait:3");  // into the robot: the board is rebuilt
    EXPECT_EQ(mission->State().attempt, 2);
    mission->dialogs.HideDroidHelp();
    EXPECT_NE(mission->dialogs.shadowHole->parent()->GetComponent<engine::Canvas>(), nullptr);
}

}  // namespace
}  // namespace quon::test
