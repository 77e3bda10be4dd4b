// One turn: the hero's step, the order and stops of the entities' answers, the failure texts,
// shields, alarms, freezing, the steal step and the resource check.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.hpp"
#include "entities/droid_move.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_hero.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

constexpr const char* kShot = "Electric weapon damage";
constexpr const char* kAlarms = "5 alarms... Security system activated";

TEST_F(TurnTest, HeroStepFacingBoundsAndAnimation) {
    struct Case {
        const char* name;
        std::int32_t x, y;
        MoveDir dir;
        bool accepted;
        std::int32_t nx, ny;
        bool startsRight, facesRight;
        const char* state;
    };
    const Case cases[] = {
        {"right edge", 2, 1, MoveDir::right, false, 2, 1, false, true, ""},
        {"left edge", 0, 1, MoveDir::left, false, 0, 1, true, false, ""},
        {"top edge", 1, 0, MoveDir::up, false, 1, 0, false, false, ""},
        {"bottom edge", 1, 2, MoveDir::down, false, 1, 2, false, false, ""},
        {"right", 1, 1, MoveDir::right, true, 2, 1, false, true, "run"},
        {"left", 1, 1, MoveDir::left, true, 0, 1, true, false, "run"},
        {"up keeps the facing", 1, 1, MoveDir::up, true, 1, 0, false, false, "flip"},
        {"down keeps the facing", 1, 1, MoveDir::down, true, 1, 2, true, true, "jump"},
        {"left and up faces right", 1, 1, MoveDir::leftUp, true, 0, 0, false, true, ""},
        {"left and down faces right", 1, 1, MoveDir::leftDown, true, 0, 2, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NinjaController& m = Start(3, 3, c.x, c.y);
        NinjaHero& view = *m.boardView.ninjaHero();
        if (c.startsRight) {
            view.LookRight();
        } else {
            view.LookLeft();
        }
        m.State().heroLookRight = c.startsRight;
        EXPECT_EQ(OnMission(m, [&c](MissionState& s, TurnEvents& e) { return rules::Move(s, c.dir, e); }),
                  c.accepted);
        EXPECT_EQ(Hero(), std::make_pair(c.nx, c.ny));
        EXPECT_EQ(view.IsLookingRight(), c.facesRight);
        EXPECT_EQ(view.anim->state, c.state);
        if (c.accepted) {
            // The step slides the hero onto the new cell and ends there.
            Pass(0.5);
            engine::Vec3 rest = m.boardView.tiles(c.nx, c.ny)->localPosition();
            rest.z -= 1;
            EXPECT_NEAR((m.boardView.hero->localPosition() - rest).Length(), 0, 1e-4);
            EXPECT_FALSE(m.boardView.heroMove->enabled());
        }
    }
}

// A new kind of event the view was given no handler for would pass unseen.
TEST_F(TurnTest, EveryKindOfEventIsShownBySomething) {
    Start(3, 3, 1, 1);
    for (const TurnEvent::Kind kind : mission->ShownEvents().Unhandled()) {
        ADD_FAILURE() << "no handler shows event kind " << static_cast<int>(kind);
    }
    EventTable table;
    std::string order;
    table.On(TurnEvent::Kind::skipped, [&order](const TurnEvent&) { order += 'a'; });
    table.On({TurnEvent::Kind::rebuilt, TurnEvent::Kind::skipped}, [&order](const TurnEvent&) { order += 'b'; });
    table.Play({.kind = TurnEvent::Kind::skipped});
    EXPECT_EQ(order, "ab") << "a kind's handlers run in the order they were given";
    EXPECT_EQ(table.Unhandled().size(), EventTable::kKinds - 2);
}

// What follows the state runs once after a command's events, and after a command with none.
TEST_F(TurnTest, TheDisplaysFollowTheStateAfterEveryCommandsEvents) {
    EventTable table;
    std::string order;
    table.AfterEvents([&order] { order += 'f'; });
    table.On(TurnEvent::Kind::skipped, [&order](const TurnEvent&) { order += 'e'; });
    TurnEvents two;
    two.push_back({.kind = TurnEvent::Kind::skipped});
    two.push_back({.kind = TurnEvent::Kind::skipped});
    table.Play(two);
    table.Play(TurnEvents{});
    EXPECT_EQ(order, "eeff");

    Start(3, 3, 1, 1);
    mission->State().ninjaValues.alarms = 2;
    mission->PlayEvents({});
    EXPECT_EQ(mission->hud.alarmsCount->text->text, "2/5");
}

TEST_F(TurnTest, FailureTextsAndWhenTheyHappen) {
    struct Case {
        const char* name;
        DroidDescription droid;
        std::int32_t heroX, heroY;
        MoveDir dir;
        const char* text;  // "" survives the turn
    };
    const Case cases[] = {
        // The robot steps from 2 onto 3, where the hero steps too.
        {"onto the robot's new cell", Facing(DroidType::robot, 2, 1, 0, true), 4, 1, MoveDir::left,
         kCollision},
        // Robot 2 -> 3 while the hero goes 3 -> 2: they swap cells in one row.
        {"swap in the same row", Facing(DroidType::robot, 2, 1, 0, true), 3, 1, MoveDir::left,
         kCollision},
        // The same swap of columns while changing rows is no crossing.
        {"swap while changing rows", Facing(DroidType::robot, 2, 1, 0, true), 3, 0,
         MoveDir::leftDown, ""},
        {"alerted droid shoots at first sight", Facing(DroidType::alerted, 0, 1, 0, true), 4, 1,
         MoveDir::none, kShot},
        {"robot only raises an alarm at first sight", Facing(DroidType::robot, 0, 1, 0, true), 4, 1,
         MoveDir::none, ""},
        {"behind a droid is out of sight", Facing(DroidType::alerted, 4, 1, 0, true), 0, 1,
         MoveDir::none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 3, c.heroX, c.heroY, {c.droid});
        Step(c.dir);
        EXPECT_EQ(LastKill(), c.text);
        EXPECT_EQ(mission->inputBlocked, *c.text != '\0');
    }
}

TEST_F(TurnTest, RobotShootsOnTheSecondSightingInARow) {
    Start(7, 3, 5, 1, {Facing(DroidType::robot, 0, 1, 0, true)});
    Skip();  // robot on 1 sees the hero: one alarm
    EXPECT_EQ(mission->State().ninjaValues.alarms, 1);
    EXPECT_EQ(At(0)->values().sawEnemy, 1);
    Step(MoveDir::up);  // out of its row: the count starts again
    EXPECT_EQ(At(0)->values().sawEnemy, 0);
    Step(MoveDir::down);  // seen again: an alarm but no shot
    EXPECT_EQ(mission->State().ninjaValues.alarms, 2);
    EXPECT_TRUE(KillMessages().empty());
    Skip();  // second turn in a row
    EXPECT_EQ(mission->State().ninjaValues.alarms, 3);
    EXPECT_EQ(LastKill(), kShot);
}

TEST_F(TurnTest, ShieldChargeTakesOneShot) {
    Start(7, 3, 6, 1, {Facing(DroidType::alerted, 0, 1, 0, true)});
    mission->State().ninjaValues.shotsSurvive = 1;
    mission->heroStatus.shield->SetActive(true);
    Skip();
    EXPECT_TRUE(KillMessages().empty());
    EXPECT_EQ(mission->State().ninjaValues.shotsSurvive, 0);
    Pass(1.0);
    EXPECT_FALSE(mission->heroStatus.shield->activeSelf()) << "the last charge takes the shield down";
    Skip();
    EXPECT_EQ(LastKill(), kShot);
}

TEST_F(TurnTest, FifthAlarmFailsAtTheEndOfThatDroidsTurn) {
    // The robot sees the hero; the turret after it in the table must not be reached.
    Start(7, 3, 6, 1, {Facing(DroidType::robot, 0, 1, 0, true), Entry(DroidType::turret, 3, 2, 1)});
    mission->State().ninjaValues.alarms = 4;
    Skip();
    EXPECT_EQ(mission->State().ninjaValues.alarms, 5);
    EXPECT_EQ(LastKill(), kAlarms);
    EXPECT_EQ(At(0)->values().stepIndex, 1);
    EXPECT_EQ(At(1)->values().stepIndex, 0);
}

TEST_F(TurnTest, SupressAlarmTable) {
    struct Case {
        std::int32_t alarms, supress, left;
    };
    const Case cases[] = {{2, 3, 0}, {2, 1, 1}, {2, 0, 0}, {2, 2, 0}, {0, 1, 0}};
    NinjaController& m = Start(3, 3, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alarms << " - " << c.supress);
        m.State().ninjaValues.alarms = c.alarms;
        OnMission(m, [&c](MissionState& s, TurnEvents& e) { rules::SupressAlarm(s, c.supress, e); });
        EXPECT_EQ(m.State().ninjaValues.alarms, c.left);
        EXPECT_EQ(m.hud.alarmsCount->text->text, std::to_string(c.left) + "/5");
    }
    m.State().ninjaValues.alarms = 3;  // as a droid raises them
    m.PlayEvents({{.kind = TurnEvent::Kind::alarmRaised, .value = 3}});
    EXPECT_EQ(m.hud.alarmsCount->text->text, "3/5");
}

TEST_F(TurnTest, FrozenEntitySitsOutItsTurnsThenActs) {
    // A robot in the hero's row, frozen for two turns: no step, no sight.
    Start(7, 3, 6, 1, {Facing(DroidType::robot, 0, 1, 0, true)});
    Droid& robot = *At(0);
    OnEntity(*mission, 0, [](EntityTurn& t) { FreezeSelf(t, 2); });
    Skip();
    EXPECT_EQ(robot.GetX(), 0);
    EXPECT_EQ(robot.values().freezeTime, 1);
    Skip();
    EXPECT_EQ(robot.GetX(), 0);
    EXPECT_EQ(robot.values().freezeTime, 0);
    EXPECT_EQ(mission->State().ninjaValues.alarms, 0);
    EXPECT_EQ(robot.values().stepIndex, 0);
    Skip();  // thawed: acts in this same turn
    EXPECT_EQ(robot.GetX(), 1);
    EXPECT_FALSE(robot.values().frozen);
    EXPECT_EQ(mission->State().ninjaValues.alarms, 1);
    EXPECT_EQ(robot.values().stepIndex, 1);
}

TEST_F(TurnTest, StealCountsDownThenHacksFreezesAndDisarms) {
    // A turret stands still, so the hero can stay beside it.
    DroidDescription turret = Entry(DroidType::turret, 3, 1, 0);
    turret.artifactType = ArtifactType::access;
    Start(7, 3, 2, 1, {turret});
    mission->State().ninjaValues.stealSteps = 3;
    std::vector<std::string> shown;
    for (int turn = 0; turn < 2; ++turn) {
        Skip();
        shown.push_back(mission->heroStatus.heroDisplay->text->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(mission->State().ninjaValues.hackTarget, At(0)->index);
    Skip();
    Droid& hacked = *At(0);
    EXPECT_TRUE(hacked.values().isHacked);
    EXPECT_EQ(hacked.values().freezeTime, 2);
    EXPECT_TRUE(hacked.values().frozen);
    EXPECT_EQ(mission->State().ninjaValues.stealSteps, -1);
    EXPECT_EQ(mission->State().heroMessages,
              (std::vector<std::string>{"Drone Connected", "Drone hacked"}));
    EXPECT_TRUE(mission->boardView.ninjaHero()->IsLookingRight()) << "turned toward the droid";
}

TEST_F(TurnTest, StealKillTakesTheDroidOff) {
    Start(7, 3, 2, 1, {Entry(DroidType::turret, 3, 1, 0)});
    mission->State().ninjaValues.stealSteps = 2;
    mission->State().ninjaValues.stealKill = true;
    Skip();
    Skip();
    EXPECT_FALSE(At(0)->IsActive());
    EXPECT_FALSE(mission->State().ninjaValues.stealKill);
}

TEST_F(TurnTest, ResourceCheckShowsTheGoldMessageOnce) {
    DroidDescription metals = Entry(DroidType::card, 5, 2, 0);
    metals.artifactType = ArtifactType::QuonMetall;
    metals.lootAmount = 2;
    Start(7, 3, 0, 0, {metals});
    Skip();
    EXPECT_TRUE(mission->State().heroMessages.empty());
    mission->State().ninjaValues.QuonMetals += 2;  // as the terminal hands it out
    mission->SyncKeeper();
    EXPECT_EQ(mission->hud.quonMetalsDisplay->text->text, "2");
    const auto check = [](MissionState& s, TurnEvents& e) { rules::ResourceCheck(s, e); };
    OnMission(*mission, check);
    OnMission(*mission, check);
    EXPECT_EQ(mission->State().heroMessages, (std::vector<std::string>{"All resources collected"}));
    EXPECT_FLOAT_EQ(mission->boardView.ninjaHero()->_playMessageText->text->fontSize, 29);

    Start(7, 3, 0, 0);  // nothing to collect: never shown
    OnMission(*mission, check);
    EXPECT_TRUE(mission->State().heroMessages.empty());
}

TEST_F(TurnTest, FailureShowsTheMessageThenRebuildsTheBoard) {
    Start(7, 3, 3, 1, {Facing(DroidType::robot, 2, 1, 0, true)});
    Step(MoveDir::right);  // robot 2 -> 3, hero 3 -> 4: seen once
    Step(MoveDir::left);   // robot 3 -> 4, hero 4 -> 3: a swap
    ASSERT_EQ(LastKill(), kCollision);
    EXPECT_EQ(mission->hud.killMessage->text->text, kCollision);
    EXPECT_EQ(mission->hud.killMessage->animation->state, "killMessageShow");
    EXPECT_TRUE(mission->inputBlocked);
    EXPECT_EQ(DumpMission(*mission)["attempt"], 2);
    Pass(1.6);  // 2 s after the failure
    EXPECT_FALSE(mission->inputBlocked);
    EXPECT_EQ(mission->hud.killMessage->animation->state, "killMessageHide");
    EXPECT_EQ(Hero(), std::make_pair(3, 1));
    EXPECT_EQ(mission->State().ninjaValues.alarms, 0);
    EXPECT_EQ(mission->State().rewindsLimit, 3);
    ASSERT_NE(At(0), nullptr);
    EXPECT_EQ(At(0)->GetX(), 2);
    Pass(2.0);
    EXPECT_FALSE(mission->hud.killMessage->activeSelf());
    EXPECT_EQ(DumpMission(*mission)["killMessages"], nlohmann::json::array({kCollision}));
}

// A kind's help page can open in the very turn that fails: input stays blocked until both the
// rebuild has happened and the page is closed, whichever comes last.
TEST_F(TurnTest, HelpPageOpenedInTheFatalTurnKeepsInputBlocked) {
    struct Case {
        const char* name;
        double closeAfter;  // seconds after the failure at which the player presses Return
    };
    for (const Case c : {Case{"closed during the failure", 0.5}, Case{"closed after the rebuild", 2.5}}) {
        SCOPED_TRACE(c.name);
        Start(7, 1, 1, 0, {Facing(DroidType::alerted, 5, 0, 0, false)});
        const NoteRef help = game->content().Notes().DroidHelpFor(DroidType::alerted);
        ASSERT_NE(help, nullptr);
        std::erase(mission->State().droidHelpSeen, help->ID);
        Step(MoveDir::none);  // the droid walks to 4, sees the hero, shows its help and shoots
        ASSERT_EQ(LastKill(), kShot);
        ASSERT_TRUE(mission->DeviceHelpOpen());
        Input("wait:" + std::to_string(c.closeAfter - PlayTiming::kAfterInput) + " enter");
        const double rebuiltBy = 2.5;
        const double elapsed = c.closeAfter + PlayTiming::kAfterInput;
        if (elapsed < rebuiltBy) {
            EXPECT_TRUE(mission->inputBlocked) << "the failure sequence still runs";
            Pass(rebuiltBy - elapsed);
        }
        Pass(1.0);  // the page's close has run
        EXPECT_FALSE(mission->DeviceHelpOpen());
        EXPECT_FALSE(mission->inputBlocked);
    }
}

TEST_F(TurnTest, RebuildUnderAnOpenHelpPageWaitsForItsContinue) {
    Start(7, 1, 1, 0, {Facing(DroidType::alerted, 5, 0, 0, false)});
    const NoteRef help = game->content().Notes().DroidHelpFor(DroidType::alerted);
    ASSERT_NE(help, nullptr);
    std::erase(mission->State().droidHelpSeen, help->ID);
    Step(MoveDir::none);
    ASSERT_EQ(LastKill(), kShot);
    Pass(3.0);  // rebuilt, the page is still up
    EXPECT_EQ(DumpMission(*mission)["attempt"], 2);
    EXPECT_TRUE(mission->DeviceHelpOpen());
    EXPECT_TRUE(mission->inputBlocked);
    Input("right");  // behind the page: nothing moves
    EXPECT_EQ(Hero(), std::make_pair(1, 0));
    Input("enter wait:1 right");
    EXPECT_EQ(Hero(), std::make_pair(2, 0));
}

// Help pages requested in one turn come one after another, each behind the last one's
// Continue; nothing else is played until the last is closed.
TEST_F(TurnTest, HelpPagesOfOneTurnAreShownOneAfterTheOther) {
    struct Case {
        const char* name;
        bool deviceHelpToo;  // a device's page is asked for after the droids' pages
    };
    for (const Case c : {Case{"two droid kinds", false}, Case{"two droid kinds and a device", true}}) {
        SCOPED_TRACE(c.name);
        Start(7, 2, 1, 0,
              {Facing(DroidType::robot, 3, 0, 0, true), Facing(DroidType::alerted, 5, 0, 1, true)});
        std::vector<NoteRef> pages;
        for (DroidType kind : {DroidType::robot, DroidType::alerted}) {
            pages.push_back(game->content().Notes().DroidHelpFor(kind));
            ASSERT_NE(pages.back(), nullptr);
            std::erase(mission->State().droidHelpSeen, pages.back()->ID);
        }
        Skip();  // both droids walk on in the hero's row
        if (c.deviceHelpToo) {
            pages.push_back(game->content().Notes().deviceHelp.front());
            mission->DeviceHelpDialog(pages.back());
        }
        const auto panels = [this] {
            std::vector<std::string> titles;
            for (const auto& panel : mission->dialogs.deviceHelpDialogContainer->children()) {
                if (!panel->destroyed()) {
                    titles.push_back(panel->Find("title")->text->text);
                }
            }
            return titles;
        };
        for (const NoteRef& page : pages) {
            SCOPED_TRACE(page->Title);
            ASSERT_TRUE(mission->DeviceHelpOpen());
            EXPECT_TRUE(mission->inputBlocked);
            EXPECT_EQ(panels(), std::vector<std::string>{page->Title});
            Input("left");  // behind a page: nothing moves
            EXPECT_EQ(Hero(), std::make_pair(1, 0));
            Input("enter");
        }
        Pass(1.0);
        EXPECT_FALSE(mission->DeviceHelpOpen());
        EXPECT_FALSE(mission->inputBlocked);
        EXPECT_TRUE(panels().empty());
        Input("left");
        EXPECT_EQ(Hero(), std::make_pair(0, 0));
    }
}

}  // namespace
}  // namespace quon::test
