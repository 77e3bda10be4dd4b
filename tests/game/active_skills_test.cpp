// The button skills through the input path: what each does, the targets the three that wait for
// one take by taps, and how they are resolved.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input_fixture.hpp"

namespace quon::test {
namespace {

class ActiveSkillsTest : public InputTest {};

// A chosen target, resolved: the phase door jumps and takes a turn, the mine goes off and no
// entity acts, the freeze takes a turn unless its button was instant.
TEST_F(ActiveSkillsTest, ChosenTargetsAreResolved) {
    constexpr std::int32_t kRobot = 0;
    constexpr std::int32_t kTurret = 1;
    constexpr std::int32_t kMine = 2;
    struct Case {
        const char* name;
        SkillType mode;
        bool skipStep;
        std::vector<std::pair<std::int32_t, std::int32_t>> taps;
        std::pair<std::int32_t, std::int32_t> hero;
        bool entitiesActed;
        SkillType modeAfter;
        std::int32_t attempts;
        bool mineSpent = false;  // before the taps
    };
    const Case cases[] = {
        {"a jump two columns and two rows away", SkillType::phaseDoor, true, {{5, 4}}, {5, 4}, true,
         SkillType::none, 0},
        {"an instant phase door still takes its turn", SkillType::phaseDoor, false, {{1, 1}}, {1, 1}, true,
         SkillType::none, 0},
        {"a jump onto a closed door is a miss", SkillType::phaseDoor, true, {{3, 0}}, {3, 2}, false,
         SkillType::phaseDoor, 1},
        {"a jump onto the hero's own cell is a miss", SkillType::phaseDoor, true, {{3, 2}}, {3, 2}, false,
         SkillType::phaseDoor, 1},
        {"a jump beyond the reach is a miss", SkillType::phaseDoor, true, {{6, 2}}, {3, 2}, false,
         SkillType::phaseDoor, 1},
        {"four misses give the jump up", SkillType::phaseDoor, true, {{3, 2}, {3, 0}, {6, 2}, {0, 0}}, {3, 2},
         false, SkillType::none, 0},
        {"a chosen mine goes off and no turn passes", SkillType::mineDetonation, true, {{5, 3}}, {3, 2}, false,
         SkillType::none, 0},
        {"a mine that went off is no target", SkillType::mineDetonation, true, {{5, 3}}, {3, 2}, false,
         SkillType::mineDetonation, 1, true},
        {"a frozen droid's turn passes", SkillType::freeze, true, {{6, 2}}, {3, 2}, true, SkillType::none, 0},
        {"an instant freeze passes no turn", SkillType::freeze, false, {{6, 2}}, {3, 2}, false, SkillType::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 5, 3, 2,
              {Facing(DroidType::robot, 0, 4, kRobot, true), Facing(DroidType::turret, 6, 2, kTurret, true),
               Entry(DroidType::mine, 5, 3, kMine), Entry(DroidType::blocked, 3, 0, 9)});
        MissionState& state = mission->State();
        state.target_mode = c.mode;
        state.skill_skip_step = c.skipStep;
        state.targetReach = 2;
        state.ninjaValues.freezeDuration = 2;
        state.Find(kMine)->values.isActive = !c.mineSpent;
        for (const auto& [x, y] : c.taps) {
            Tap(x, y);
            Pass(0.5);
        }
        EXPECT_EQ(Hero(), c.hero);
        EXPECT_EQ(state.Find(kRobot)->values.XPos != 0, c.entitiesActed);
        EXPECT_EQ(state.target_mode, c.modeAfter);
        EXPECT_EQ(state.ninjaValues.targetAttempts, c.attempts);
        if (c.mode == SkillType::mineDetonation) {
            EXPECT_FALSE(state.Find(kMine)->values.isActive);
        }
        if (c.mode == SkillType::freeze) {
            // Frozen for the skill's power + 1, one of them counted down by the turn it takes.
            EXPECT_EQ(state.Find(kTurret)->values.freezeTime, c.skipStep ? 2 : 3);
        }
    }
}

}  // namespace
}  // namespace quon::test
