// Robots, alerted and fast alerted droids: the walk, crossing, sight, shots and their looks;
// and the tween they slide with.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "entities/droid_move.hpp"
#include "entities/patrol_droids.hpp"
#include "mission/turn_effects.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {


// Plays missions on small boards to check how droids walk, see, shoot and kill, and ends by
// driving the slide component alone on a bare engine. The fixture tests build a board with Start,
// which places the hero and one droid, then take turns with Skip or Step; Pass lets time run
// before looks or sounds are read. Table tests call Start again for each case, so a case begins
// from its own board.
class PatrolDroidsTest : public TurnTest {};

TEST_F(PatrolDroidsTest, WalkTurnsAtTheEdgesInTheSameStep) {
    struct Case {
        const char* name;
        DroidType type;
        std::int32_t width, x;
        bool lookR;
        std::vector<std::int32_t> columns;  // after each turn
        bool endsRight;
    };
    // The turn belongs to the step that leaves the edge, not to the one that arrives there. On the
    // board of two, the robot goes from 0 to 1 still facing right, turns and goes to 0, then turns
    // again and ends on 1 facing right. The fast droid spends its two cells across the edge: 5 to
    // 6 and back to 5, then 4 and 3.
    const Case cases[] = {
        {"robot at 0 facing left", DroidType::robot, 7, 0, false, {1, 2}, true},
        {"robot on a board of two", DroidType::robot, 2, 0, true, {1, 0, 1}, true},
        {"alerted at the right edge", DroidType::alerted, 7, 6, true, {5, 4}, false},
        {"fast past the right edge", DroidType::fastalerted, 7, 5, true, {5, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.width, 2, 0, 1, {Facing(c.type, c.x, 0, 0, c.lookR)});
        std::vector<std::int32_t> seen;
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            Skip();
            seen.push_back(At(0)->GetX());
        }
        EXPECT_EQ(seen, c.columns);
        EXPECT_EQ(At(0)->values().lookRight, c.endsRight);
        EXPECT_FLOAT_EQ(At(0)->object().localScale().x, c.endsRight ? 1.0f : -1.0f);
    }
}

// The hero's cell after his move is what counts against the droid's path, both the passed cell and
// the final one. A droid going 3, 4, 5 misses a hero who has moved from 4 to 3, but hits one who
// has moved from 5 to 4.
TEST_F(PatrolDroidsTest, FastDroidKillsOnTheCellItPassed) {
    struct Case {
        const char* name;
        std::int32_t droidX, heroX;
        MoveDir dir;
        bool dies;
    };
    // The droid moves right from 3 to 5, passing 4; it faces away from the hero on its left.
    const Case cases[] = {
        {"hero 4 -> 3 is not on the passed cell", 3, 4, MoveDir::left, false},
        {"hero 5 -> 4 lands on it", 3, 5, MoveDir::left, true},
        {"hero staying on 4", 3, 4, MoveDir::none, true},
        {"hero changing rows onto it", 3, 4, MoveDir::up, false},
        // From 5 it passes 6 and ends on 5 facing left.
        {"hero ending on the edge it passed", 5, 6, MoveDir::none, true},
        {"hero ending on its final cell", 5, 4, MoveDir::right, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hero starts in row 1; "up" leaves for row 0, the droid walks row 1.
        Start(7, 2, c.heroX, 1, {Facing(DroidType::fastalerted, c.droidX, 1, 0, true)});
        Step(c.dir);
        // Only a collision counts as dying here: a hero killed by a shot would fail the cases that
        // expect death, and the message shows which kill was recorded.
        EXPECT_EQ(LastKill() == kCollision, c.dies) << LastKill();
    }
}

TEST_F(PatrolDroidsTest, InvisibleHeroIsNeitherSeenHitNorShot) {
    for (DroidType type : {DroidType::robot, DroidType::alerted, DroidType::fastalerted}) {
        SCOPED_TRACE(EnumLabel(type));
        // In front of the droid, then on the droid's path.
        Start(7, 1, 3, 0, {Facing(type, 0, 0, 0, true)});
        mission->State().ninjaValues.invisible = true;
        // Four turns carry each type over the hero on column 3: single steps reach him on the
        // third turn, and the fast droid, going 0, 2, 4, passes him on the second.
        for (int i = 0; i < 4; ++i) {
            Skip();
        }
        EXPECT_TRUE(mission->State().killMessages.empty()) << LastKill();
        EXPECT_EQ(mission->State().ninjaValues.alarms, 0);
        EXPECT_EQ(At(0)->values().sawEnemy, 0);
    }
}

TEST_F(PatrolDroidsTest, SightRaisesAnAlarmAndAimsAtTheHero) {
    Start(7, 1, 6, 0, {Facing(DroidType::robot, 0, 0, 0, true)});
    Skip();
    Pass(0.2);
    auto& robot = *At<DroidRobot>(0);
    EXPECT_EQ(mission->State().ninjaValues.alarms, 1);
    EXPECT_EQ(mission->hud.alarmsCount->text->text, "1/5");
    ASSERT_NE(robot.lr, nullptr);
    EXPECT_GT(robot.lr->line->startWidth, 0);
    EXPECT_EQ(robot.lr->line->points.back(), mission->boardView.hero->position());
    EXPECT_EQ(robot.aimPos, mission->boardView.hero);
    EXPECT_TRUE(robot.laserVFX->child(0)->particles->playing);
}

TEST_F(PatrolDroidsTest, VolleyIsTwelveBoltsWithFourSparks) {
    struct Case {
        DroidType type;
        float volume;  // of the sparks, the effects volume being 0.5
    };
    const Case cases[] = {{DroidType::alerted, 0.5f}, {DroidType::fastalerted, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumLabel(c.type));
        game->keeper().currentSFXVolume = 0.5f;
        Start(7, 1, 6, 0, {Facing(c.type, 0, 0, 0, true)});
        auto& audio = dynamic_cast<engine::RecordingAudio&>(game->engine().audio());
        // Drops the effects recorded so far, so that only those of the coming turn are counted.
        audio.ClearEffects();
        mission->State().ninjaValues.shotsSurvive = 1;  // the shield takes it: watch the whole volley
        Skip();
        Pass(0.5);
        std::vector<engine::EffectShot> sparks;
        for (const auto& shot : audio.effects()) {
            if (shot.clip.starts_with("sparks")) {
                sparks.push_back(shot);
            }
        }
        ASSERT_EQ(sparks.size(), 4u);
        for (const auto& spark : sparks) {
            EXPECT_FLOAT_EQ(spark.pitch, 0.5f);
            EXPECT_FLOAT_EQ(spark.volume, c.volume);
        }
        int bolts = 0;
        for (const auto& child : mission->object().children()) {
            // Bolts are known by their name; children already destroyed but still listed are left
            // out.
            bolts += child->name() == kBoltTemplate && !child->destroyed() ? 1 : 0;
        }
        EXPECT_EQ(bolts, 12);
    }
}

TEST_F(PatrolDroidsTest, RobotsSlideWithEasingAndRestInFrontOfTheirCell) {
    Start(7, 2, 0, 1, {Facing(DroidType::robot, 2, 0, 0, true)});
    auto& robot = *At<DroidRobot>(0);
    const engine::Vec3 from = robot.object().localPosition();
    Skip();  // 0.5 s of the slide have passed
    ASSERT_NE(robot.droidMove, nullptr);
    EXPECT_TRUE(robot.droidMove->enabled()) << "a robot's step takes longer than the cool-down";
    const engine::Vec3 mid = robot.object().localPosition();
    EXPECT_GT(mid.x, from.x);
    Pass(1.0);
    // One step right from column 2 ends at column 3. The droid rests 1.5 in front of that tile in
    // z, so the tile's own position is not the target.
    engine::Vec3 rest = mission->boardView.tiles(3, 0)->localPosition();
    rest.z -= 1.5f;
    EXPECT_NEAR((robot.object().localPosition() - rest).Length(), 0, 1e-4);
    EXPECT_FALSE(robot.droidMove->enabled());
}

TEST(DroidMoveTest, ConstantAndEasingStepsEndOnTheTargetAndStop) {
    engine::Engine e;
    for (bool easing : {false, true}) {
        SCOPED_TRACE(easing ? "easing" : "constant");
        engine::SceneObject& o = e.CreateObject("mover");
        o.SetLocalPosition({0, 0, -1});  // resting in front of its cell
        DroidMove& move = o.AddComponent<DroidMove>();
        move.SetSpeed(3);
        move.SetEnabled(true);
        if (easing) {
            move.MakeVarStepSpeed({1.32f, 0, 0});
        } else {
            move.MakeStep({1.32f, 0, 0});
        }
        move.Advance(0.1f);
        const float first = o.localPosition().x;
        // At speed 3 a constant step covers 3 * 0.1 = 0.3 in the first advance; easing covers a
        // fifth of that.
        EXPECT_NEAR(first, easing ? 0.06f : 0.3f, 1e-3) << "easing starts slowly";
        int frames = 0;
        // The constant step has 1.02 left at 0.05 a frame, about 21 frames. The limit keeps a
        // mover that does not switch itself off from hanging the test.
        while (move.enabled() && frames < 1000) {
            move.Advance(1.0f / 60);
            ++frames;
        }
        EXPECT_LT(frames, 1000);
        // The comparison is exact: the last advance must land on the target with nothing left
        // over, and z must stay at -1 although the step was given 0.
        EXPECT_EQ(o.localPosition(), (engine::Vec3{1.32f, 0, -1}));
        EXPECT_FALSE(move.move);
        EXPECT_FALSE(move.variableSpeed);
    }
}

}  // namespace
}  // namespace quon::test
