// Mines, traps, trains and locked doors through the input path, on tiny boards.
#include <gtest/gtest.h>

#include <algorithm>

#include "rules/kinds/mine.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// The cause LastKill() gives when a trap's volley hits the hero. Mines and trains give kCollision
// instead.
inline constexpr const char* kShot = "Electric weapon damage";

class HazardsTest : public TurnTest {
protected:
    // A droid hit by a volley is first queued in deferredKills and stays active for the moment.
    // This tells whether the droid with that index is in the queue.
    bool DueToDie(std::int32_t index) const {
        const auto& due = mission->State().deferredKills;
        return std::any_of(due.begin(), due.end(), [index](const DeferredKill& k) { return k.entity == index; });
    }
};

// Up lowers y, so one "up" takes the hero from (3, 4) to (3, 3). A mine is spotted when neither
// coordinate differs by more than 1: (4, 2) is, (5, 2) and (3, 1) are not. In the last case the
// mine at (1, 2) comes within reach when he gets to (2, 3).
TEST_F(HazardsTest, HeroSpotsMinesOnTheEightCellsAroundHim) {
    struct Case {
        const char* name;
        std::int32_t mineX, mineY;
        const char* moves;  // from (3, 4) on a 7x5 board
        bool spotted;
    };
    const Case cases[] = {
        {"beside", 4, 3, "up", true},
        {"diagonally", 4, 2, "up", true},
        {"two cells away", 5, 2, "up", false},
        {"two rows away", 3, 1, "up", false},
        {"passing by", 1, 2, "up left up", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 5, 3, 4, {Entry(DroidType::mine, c.mineX, c.mineY, 0)});
        auto* mine = At<DroidMine>(0);
        EXPECT_FALSE(mine->mineBody->activeSelf());
        Input(c.moves);
        // The rule's flag and the visible body are checked separately, since the body must follow
        // the flag.
        EXPECT_EQ(mine->values().IsDetected, c.spotted);
        EXPECT_EQ(mine->mineBody->activeSelf(), c.spotted);
        EXPECT_EQ(LastKill(), "");
    }
}

TEST_F(HazardsTest, SteppingOnAMineKillsEvenAnInvisibleHeroAndSpendsIt) {
    for (bool invisible : {false, true}) {
        SCOPED_TRACE(invisible ? "invisible" : "visible");
        Start(7, 5, 3, 4, {Entry(DroidType::mine, 3, 3, 0)});
        mission->State().ninjaValues.invisible = invisible;
        mission->State().ninjaValues.invisibleLimit = invisible ? 5 : 0;
        Input("up");
        EXPECT_EQ(LastKill(), kCollision);
        // A spent mine stays marked as detected although it is inactive and its body is hidden
        // again.
        EXPECT_FALSE(At(0)->IsActive());
        EXPECT_TRUE(At(0)->values().IsDetected);
        EXPECT_FALSE(At<DroidMine>(0)->mineBody->activeSelf());
    }
}

TEST_F(HazardsTest, DetonationTakesTheDroidOnItsCellAndOpensItsDoor) {
    // The droid shares the mine's cell and carries the access key. Its index 1 is tied to door 9
    // by keyTileConnections, so its death is what unlocks the door.
    DroidDescription carrier = Facing(DroidType::robot, 2, 1, 1, true);
    carrier.artifactType = ArtifactType::access;
    MapDescription map = Board(7, 5, 0, 4);
    map.droids = {Entry(DroidType::mine, 2, 1, 0), carrier};
    map.secrets4 = {Entry(DroidType::secretCard, 2, 1, 2)};
    map.blocks1 = {Entry(DroidType::blocked, 5, 3, 9)};
    map.keyTileConnections = {{1, 9}};
    mission = &Play(map);
    // The rule is called directly, with the hero away at (0, 4), so that nothing but the
    // detonation can take the droid or open the door.
    OnEntity(*mission, 0, [](EntityTurn& t) { mine::Detonate(t); });
    EXPECT_FALSE(At(0)->IsActive());
    EXPECT_FALSE(At(1)->IsActive());
    EXPECT_FALSE(At(1)->object().activeSelf());
    // The secret card lies on the same cell and stays: the blast takes the droid, not the item.
    EXPECT_TRUE(At(2)->IsActive());
    EXPECT_TRUE(mission->State().Find(9)->kind.unblocked);
    EXPECT_FALSE(rules::DoorBlocks(mission->State(), 5, 3));
}

TEST_F(HazardsTest, TrapVolleyTakesTheDroidNearestTheGunOrTheHero) {
    struct Case {
        const char* name;
        bool trapRight;
        std::vector<std::int32_t> droidColumns;  // robots in the trap's row, facing right
        // The robots get the indices 10, 11 and so on in the order of droidColumns, so 10 means
        // the first one listed.
        std::int32_t hit;                         // the droid hit, -1 the hero
    };
    // The trap is at column 3 of row 1; the hero steps onto it from below. Robots walk right
    // before the trap fires, so a robot at 4 stands at 5 by then.
    const Case cases[] = {
        {"clear row, gun right", true, {}, -1},
        {"clear row, gun left", false, {}, -1},
        {"droid between hero and gun", true, {4}, 10},
        {"droid behind the hero", false, {4}, -1},
        {"the one nearest the gun", true, {4, 1}, 10},
        {"gun left, droid on its side", false, {0}, 10},
    };
    // The volley comes from the side the trap faces and stops at the first body. In "the one
    // nearest the gun" the robots have walked to 5 and 2; the gun is on the right, so the robot at
    // 5 is hit and shields the hero. With the gun on the left a robot at 5 stands behind him and
    // does not help.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DroidDescription> entries = {Entry(DroidType::mine, 0, 4, 0), Entry(DroidType::trap, 3, 1, 1)};
        entries[1].lookR = c.trapRight;
        for (std::size_t i = 0; i < c.droidColumns.size(); ++i) {
            entries.push_back(Facing(DroidType::robot, c.droidColumns[i], 1, 10 + static_cast<std::int32_t>(i), true));
        }
        Start(9, 3, 3, 2, entries);
        Step(MoveDir::up);
        EXPECT_EQ(LastKill(), c.hit < 0 ? kShot : "");
        if (c.hit >= 0) {
            EXPECT_TRUE(At(c.hit)->IsActive());  // its kill is due before the next action
            EXPECT_TRUE(DueToDie(c.hit));
            // Only time passes here, not a turn: the droid's object disappears while its entity
            // stays active until the Skip below.
            Pass(1.2);
            EXPECT_FALSE(At(c.hit)->object().activeSelf()) << "the volley has landed";
            Skip();
            EXPECT_FALSE(At(c.hit)->IsActive());
            EXPECT_EQ(LastKill(), kShot) << "with the droid gone the hero takes the next volley";
        }
    }
}

// Only bodies stop a volley: containers, sensors, mines and doors in its line let it pass, and
// stay (a sensor taken by a volley would never open the exit).
TEST_F(HazardsTest, TrapVolleyPassesWhatIsNoBody) {
    MapDescription map = Board(9, 3, 3, 2);
    // The trap faces right from column 3 and the five things below fill columns 4 to 8, so the
    // volley has to cross all of them to reach the hero.
    map.droids = {Facing(DroidType::trap, 3, 1, 0, true)};
    map.cards3 = {Entry(DroidType::card, 4, 1, 30)};
    DroidDescription sensor = Entry(DroidType::linecard, 5, 1, 70);
    sensor.artifactType = ArtifactType::ExitTrigger;
    map.triggers7 = {sensor};
    map.mines5 = {Entry(DroidType::mine, 6, 1, 50)};
    map.blocks1 = {Entry(DroidType::blocked, 7, 1, 10)};
    map.secrets4 = {Entry(DroidType::secretCard, 8, 1, 40)};
    Start(map);
    Step(MoveDir::up);
    EXPECT_EQ(LastKill(), kShot);
    for (std::int32_t index : {30, 70, 50, 10, 40}) {
        EXPECT_FALSE(DueToDie(index)) << index;
    }
}

TEST_F(HazardsTest, TrapFiresEveryTurnTheHeroStaysOnIt) {
    Start(7, 3, 3, 2, {Entry(DroidType::trap, 3, 1, 0)});
    // Three shots can be absorbed, one for each turn on the trap: the step onto it and the two
    // skips. The count reaches 0 without a kill.
    mission->State().ninjaValues.shotsSurvive = 3;
    Step(MoveDir::up);
    Skip();
    Skip();
    EXPECT_EQ(mission->State().ninjaValues.shotsSurvive, 0);
    EXPECT_EQ(At(0)->values().sawEnemy, 3);
    EXPECT_EQ(mission->State().ninjaValues.alarms, 0) << "a trap raises no alarm";
    Step(MoveDir::down);
    // Stepping off sets the trap's count of turns back to 0.
    EXPECT_EQ(At(0)->values().sawEnemy, 0);
    EXPECT_EQ(LastKill(), "");
}

// The hero's step and the train's move belong to the same turn. Only column 3, where the train
// arrives, spares him; the cell it left and the cells ahead kill him, and invisibility makes no
// difference.
TEST_F(HazardsTest, TrainRowIsDeadlyButForTheCellTheTrainMovesTo) {
    struct Case {
        const char* name;
        std::int32_t heroX;
        bool invisible;
        bool dies;
    };
    // The train runs right along row 1 from column 2 to 3; the hero steps up into the row.
    const Case cases[] = {
        {"onto the train's new cell", 3, false, false},
        {"onto the cell it left", 2, false, true},
        {"ahead of it", 4, false, true},
        {"invisible ahead of it", 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 3, c.heroX, 2, {Facing(DroidType::train, 2, 1, 0, true)});
        mission->State().ninjaValues.invisible = c.invisible;
        mission->State().ninjaValues.invisibleLimit = c.invisible ? 5 : 0;
        Step(MoveDir::up);
        EXPECT_EQ(LastKill() == kCollision, c.dies) << LastKill();
        // The train ends on column 3 in every case, whether or not it killed the hero.
        EXPECT_EQ(At(0)->GetX(), 3);
    }
}

// A frozen hazard is asked nothing until it thaws: the mine does not go off, the train does not
// run or kill, the trap does not fire.
TEST_F(HazardsTest, AFrozenHazardIsAskedNothing) {
    struct Case {
        const char* name;
        DroidDescription hazard;  // in row 1; the hero steps up from (3, 2) onto (3, 1)
        std::int32_t startX;
    };
    const Case cases[] = {
        {"mine", Entry(DroidType::mine, 3, 1, 0), 3},
        {"train", Facing(DroidType::train, 0, 1, 0, true), 0},
        {"trap", Facing(DroidType::trap, 3, 1, 0, true), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 3, 3, 2, {c.hazard});
        // Two frozen turns are the step and the first skip, so the second skip is the first turn
        // in which the hazard acts. The train then moves from 0 to 1 with the hero still in its
        // row at column 3, which is deadly.
        At(0)->values().freezeTime = 2;
        At(0)->values().frozen = true;
        Step(MoveDir::up);
        EXPECT_EQ(LastKill(), "");
        EXPECT_TRUE(At(0)->IsActive());
        EXPECT_EQ(At(0)->GetX(), c.startX);
        Skip();
        EXPECT_EQ(LastKill(), "") << "the last frozen turn";
        Skip();
        EXPECT_NE(LastKill(), "") << "thawed, it acts in that same turn";
    }
}

TEST_F(HazardsTest, TrainArrowsShowItsDirectionWithoutMirroringIt) {
    Start(3, 3, 0, 2, {Facing(DroidType::train, 1, 0, 0, true)});
    auto* train = At<DroidTrain>(0);
    // A negative x scale flips the arrow to point right; facing left it is positive again.
    EXPECT_LT(train->arrow1->localScale().x, 0);
    Skip();  // to 2, the edge
    Skip();  // back to 1, facing left
    EXPECT_FALSE(train->values().lookRight);
    EXPECT_GT(train->arrow1->localScale().x, 0);
    EXPECT_GT(train->arrow2->localScale().x, 0);
    // The train's own scale stays at 1: only the arrows are flipped when it turns.
    EXPECT_FLOAT_EQ(train->object().localScale().x, 1);
}

TEST_F(HazardsTest, RewindBeforeADoorOpenedClosesItAgain) {
    // The robot is at (3, 0) beside the hero's start at (2, 0), and the door at (2, 2) is two
    // steps below him. The first "down" reaches (2, 1) and the second is stopped by the door.
    DroidDescription carrier = Facing(DroidType::robot, 3, 0, 1, true);
    carrier.artifactType = ArtifactType::access;
    MapDescription map = Board(7, 4, 2, 0);
    map.droids = {carrier};
    map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
    map.keyTileConnections = {{1, 9}};
    for (blockType colour : {blockType::blue, blockType::red}) {
        SCOPED_TRACE(EnumLabel(colour));
        // The map is reused, so only the colour differs between the two runs, and Play builds a
        // new mission from it each time. The door pointer therefore has to be fetched again after
        // it.
        map.blocks1[0]._BlockType = colour;
        mission = &Play(map);
        auto* door = At<DroidBlocked>(9);
        // The robot stays put, switched off, while the hero comes and goes beside it.
        At(1)->values().freezeTime = 6;
        At(1)->values().frozen = true;
        // A single step beside the robot is enough for the hack, so the "up" below is the move
        // that opens the door.
        mission->State().ninjaValues.stealSteps = 1;
        Input("down down");
        EXPECT_EQ(Hero(), std::make_pair(2, 1)) << "the closed door blocks the step";
        Input("up");  // beside the robot: hacked, its key opens the door
        ASSERT_TRUE(mission->State().Find(9)->kind.unblocked);
        if (colour == blockType::blue) {
            EXPECT_EQ(door->anim->state, "unblock") << "the door fades out with its lock";
        } else {
            EXPECT_FALSE(door->body->activeSelf());
            EXPECT_FALSE(door->keyOpenImage->activeSelf());
        }
        Input("down down");
        EXPECT_EQ(Hero(), std::make_pair(2, 2)) << "the open door lets the hero through";
        // The first two rewinds take back the two steps down, which came after the opening. The
        // third takes back the "up" that caused it, so only then may the door be closed.
        Input("rewind rewind");
        EXPECT_TRUE(mission->State().Find(9)->kind.unblocked) << "still after the opening";
        Input("rewind");
        EXPECT_FALSE(mission->State().Find(9)->kind.unblocked);
        EXPECT_TRUE(rules::DoorBlocks(mission->State(), 2, 2));
        EXPECT_TRUE(door->body->activeSelf());
        EXPECT_TRUE(door->keyOpenImage->activeSelf());
        EXPECT_EQ(door->anim->state, colour == blockType::blue ? "block" : "");
    }
}

}  // namespace
}  // namespace quon::test
