// The button skills pressed with keys 1-4 on small boards, their targets chosen by taps: what
// each does, what it shows, and what it costs in turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entities/droid_kinds.hpp"
#include "entities/freeze_display.hpp"
#include "mission/mission_dump.hpp"
#include "mission/skill_effects.hpp"
#include "skill_fixture.hpp"

namespace quon::test {
namespace {

using Id = QuonDeviceIdentifier;
using Spot = std::pair<std::int32_t, std::int32_t>;

class ActiveSkillsTest : public SkillTest {
protected:
    // Energy enough for the dearest skill.
    void Charge(std::int32_t energy = 9) {
        NinjaValues& nv = mission->State().ninjaValues;
        nv.powerToUse = nv.powerToUseLimit = energy;
    }
    const DroidValues& Of(std::int32_t index) const { return mission->State().Find(index)->values; }
    bool Said(std::string_view text) const { return std::ranges::count(Told(), std::string(text)) > 0; }
    std::size_t Named(std::string_view name) const {
        std::size_t n = 0;
        for (const auto& child : mission->object().children()) {
            n += child->name() == name && !child->destroyed() ? 1 : 0;
        }
        return n;
    }
};

// Freeze: the droid tapped in the hero's row sits out power + 1 countdowns, one of them in the
// turn the freeze takes; other picks are wrong taps, and four of them give the skill up.
TEST_F(ActiveSkillsTest, FreezeTakesTheDroidTappedInTheHerosRow) {
    constexpr std::int32_t kInRow = 0;
    constexpr std::int32_t kRowUp = 1;
    struct Case {
        const char* name;
        std::int32_t level;
        const char* taps;
        std::int32_t inRowFrozen, rowUpFrozen;  // freezeTime after the taps
        SkillType modeAfter;
        std::int32_t attempts;
    };
    const Case cases[] = {
        {"a droid in the hero's row", 1, "tap:6,2", 2, 0, SkillType::none, 0},
        {"a droid a row up is picked, not frozen", 1, "tap:1,1", 0, 0, SkillType::freeze, 0},
        {"the wide freeze reaches a row up", 2, "tap:1,1", 0, 3, SkillType::none, 0},
        {"a terminal is a wrong tap", 1, "tap:5,2", 0, 0, SkillType::freeze, 1},
        {"a hidden container is a wrong tap", 1, "tap:4,2", 0, 0, SkillType::freeze, 1},
        {"a locked door is a wrong tap", 1, "tap:2,2", 0, 0, SkillType::freeze, 1},
        {"four wrong taps give the freeze up", 1, "tap:0,0 tap:0,0 tap:5,2 tap:0,4", 0, 0, SkillType::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 5, 3, 2);
        map.droids = {Facing(DroidType::turret, 6, 2, kInRow, true), Facing(DroidType::turret, 1, 1, kRowUp, false),
                      Entry(DroidType::card, 5, 2, 3), Entry(DroidType::secretCard, 4, 2, 4)};
        map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
        StartWith({{Id::Overcharger, c.level}}, map);
        Input("key1");
        EXPECT_TRUE(Said("Choose droid"));
        EXPECT_EQ(mission->boardInput.attackHighligts.size(), 7u);  // the hero's row
        Input(c.taps);
        EXPECT_EQ(Of(kInRow).freezeTime, c.inRowFrozen);
        EXPECT_EQ(Of(kRowUp).freezeTime, c.rowUpFrozen);
        EXPECT_EQ(mission->State().target_mode, c.modeAfter);
        EXPECT_EQ(Values().targetAttempts, c.attempts);
        EXPECT_EQ(Values().powerToUse, 0);  // spent, whatever came of it
        EXPECT_EQ(mission->boardInput.attackHighligts.empty(), c.attempts == 0);
        EXPECT_EQ(Hero(), Spot(3, 2));
    }
}

// An instant freeze takes its droid without a turn: nobody counts a frozen turn down yet.
TEST_F(ActiveSkillsTest, AnInstantFreezeTakesNoTurn) {
    MapDescription map = Board(7, 3, 3, 2);
    map.droids = {Facing(DroidType::turret, 6, 2, 0, true), Facing(DroidType::robot, 0, 0, 1, true)};
    Start(map, {ButtonDevice(SkillType::freeze, 2, 0, false, true)});
    Input("key1 tap:6,2");
    EXPECT_EQ(Of(0).freezeTime, 3);
    EXPECT_EQ(Of(1).XPos, 0);
    EXPECT_EQ(mission->State().target_mode, SkillType::none);
}

// Mass freeze: every entity within intArg rows of the hero, frost over those rows cut at the
// board's edge; the press spends the turn, which counts one of the frozen turns.
TEST_F(ActiveSkillsTest, MassFreezeTakesEveryEntityOfTheBand) {
    struct Case {
        const char* name;
        std::int32_t heroY, rows;
        std::set<std::int32_t> frozen;
    };
    const Case cases[] = {
        {"the hero's row alone", 2, 0, {2}},
        {"a row each side", 2, 1, {1, 2, 3}},
        {"cut at the top", 0, 1, {0, 1}},
        {"cut at the bottom", 4, 2, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(5, 5, 2, c.heroY);
        for (std::int32_t y = 0; y < 5; ++y) {
            map.droids.push_back(Facing(DroidType::turret, 0, y, y, false));
        }
        Start(map, {ButtonDevice(SkillType::massfreeze, 2, c.rows)});
        Input("key1");
        EXPECT_EQ(Named(kFreezeBombTemplate), 5 * c.frozen.size());
        for (std::int32_t y = 0; y < 5; ++y) {
            EXPECT_EQ(Of(y).freezeTime, c.frozen.contains(y) ? 1 : 0) << "row " << y;
        }
        EXPECT_EQ(Turns(), 1);
    }
}

// A mass freeze over a hidden mine leaves it hidden: no frost and no counter on its cell until
// it is spotted (a frozen mine spots nobody walking by: the detector does it).
TEST_F(ActiveSkillsTest, AFrozenHiddenMineGivesNothingAway) {
    MapDescription map = Board(7, 3, 2, 2);
    map.droids = {Entry(DroidType::mine, 4, 2, 0)};
    std::vector<NinjaDevice> devices = Crafted(game->keeper(), {{Id::ShellInductor, 1}});
    devices.insert(devices.begin(), ButtonDevice(SkillType::massfreeze, 3));
    Start(map, devices);
    Input("key1");
    auto* mine = At<DroidMine>(0);
    ASSERT_TRUE(Of(0).frozen);
    const auto shown = [mine] {
        return mine->freezeDisplay->object().activeSelf() || mine->frozenVFX->particles->playing;
    };
    EXPECT_FALSE(shown());
    Input("key2");  // the detector spots it; its turn counts the freeze down
    EXPECT_TRUE(Of(0).IsDetected);
    EXPECT_TRUE(Of(0).frozen);
    EXPECT_TRUE(shown());
}

// Shield: it absorbs its hits, the next one kills; a reflecting shield takes each shooter off.
// The reflex lights on the shooter's side while it aims.
TEST_F(ActiveSkillsTest, ShieldAbsorbsItsHits) {
    constexpr std::int32_t kTurret = 0;
    struct Case {
        const char* name;
        std::int32_t level;
        const char* moves;
        bool killed;
        std::int32_t left;
        bool shooterStands;
    };
    const Case cases[] = {
        {"one hit absorbed", 1, "up skip", false, 0, true},
        {"two hits absorbed", 2, "up skip skip", false, 0, true},
        {"the hit after the last charge kills", 2, "up skip skip skip", true, 0, true},
        {"a reflected hit takes the shooter off", 3, "up skip skip skip", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(9, 3, 8, 2);
        map.droids = {Facing(DroidType::turret, 0, 1, kTurret, true)};
        StartWith({{Id::Shield, c.level}}, map);
        Charge();
        Input("key1");
        EXPECT_TRUE(mission->heroStatus.shield->activeSelf());
        Input(c.moves);
        Pass(PlayTiming::kAfterLast);
        EXPECT_EQ(std::ranges::count(KillMessages(), std::string("Electric weapon damage")), c.killed ? 1 : 0);
        if (!c.killed) {
            EXPECT_EQ(Values().shotsSurvive, c.left);
            EXPECT_EQ(mission->heroStatus.shield->activeSelf(), c.left > 0);
            EXPECT_EQ(Of(kTurret).isActive, c.shooterStands);
        }
    }
}

TEST_F(ActiveSkillsTest, TheShieldsReflexShowsOnTheShootersSide) {
    for (const bool shooterLeft : {true, false}) {
        SCOPED_TRACE(shooterLeft ? "shooter on the left" : "shooter on the right");
        MapDescription map = Board(9, 3, 4, 2);
        map.droids = {Facing(DroidType::turret, shooterLeft ? 0 : 8, 1, 0, shooterLeft)};
        StartWith({{Id::Shield, 1}}, map);
        Input("key1 up");
        const auto* looks = mission->heroStatus.shield->GetComponent<NinjaShield>();
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->LeftReflex->activeSelf(), shooterLeft);
        EXPECT_EQ(looks->RightReflex->activeSelf(), !shooterLeft);
        Input("down");  // every release hides them
        EXPECT_FALSE(looks->LeftReflex->activeSelf() || looks->RightReflex->activeSelf());
    }
}

// Alarm suppression takes power alarms back, all of them when there are fewer or power is 0;
// its level is instant.
TEST_F(ActiveSkillsTest, AlarmSuppressionTakesAlarmsBack) {
    struct Case {
        std::int32_t level, alarms, left;
    };
    for (const Case& c : {Case{1, 3, 2}, Case{2, 1, 0}, Case{3, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.alarms << " alarms");
        StartWith({{Id::AlarmDegrade, c.level}}, Board(5, 3, 2, 2));
        Charge();
        mission->State().ninjaValues.alarms = c.alarms;
        Input("key1");
        EXPECT_EQ(Values().alarms, c.left);
        EXPECT_EQ(Turns(), 0);
    }
}

// Teleport: a countdown of processed inputs, the press's own among them; it ends by itself.
TEST_F(ActiveSkillsTest, TeleportCountsDownTheInputs) {
    Start(Board(5, 3, 2, 2), {ButtonDevice(SkillType::teleport, 2)});
    Input("key1");
    EXPECT_TRUE(Values().teleportActivated);
    EXPECT_EQ(Values().teleportTime, 1);
    Input("skip");
    EXPECT_TRUE(Values().teleportActivated);
    EXPECT_EQ(Values().teleportTime, 0);
    Input("skip");
    EXPECT_FALSE(Values().teleportActivated);
}

// Mine detection spots the mines within power cells of the hero on both axes, and shows them.
TEST_F(ActiveSkillsTest, MineDetectionSpotsTheMinesInReach) {
    MapDescription map = Board(9, 5, 4, 2);
    map.droids = {Entry(DroidType::mine, 6, 4, 0), Entry(DroidType::mine, 2, 0, 1), Entry(DroidType::mine, 7, 2, 2)};
    StartWith({{Id::ShellInductor, 1}}, map);
    Input("key1");
    for (const auto& [index, spotted] : {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Of(index).IsDetected, spotted);
        EXPECT_EQ(At<DroidMine>(index)->mineBody->activeSelf(), spotted);
    }
}

// The scanner marks cells around the hidden containers in reach; its device's search looks at
// the hero's cell too.
TEST_F(ActiveSkillsTest, ScannerMarksCellsAroundHiddenContainersInReach) {
    struct Case {
        std::int32_t level;
        std::size_t nearMarks;
    };
    for (const Case& c : {Case{2, 4}, Case{3, 1}}) {
        SCOPED_TRACE(c.level);
        MapDescription map = Board(9, 5, 3, 2);
        map.droids = {Entry(DroidType::secretCard, 5, 3, 0), Entry(DroidType::secretCard, 8, 0, 1)};
        StartWith({{Id::WallScanner, c.level}}, map);
        Input("key1");
        const auto dump = DumpMission(*mission);
        EXPECT_EQ(dump["entities"][0]["hinted"].size(), c.nearMarks);
        EXPECT_TRUE(dump["entities"][1]["hinted"].empty());
        EXPECT_TRUE(Said("nothing found"));
    }
}

// Search: a hidden container on the hero's cell is found; an empty cell gets its mark; a
// terminal's cell and the exit cannot be searched. The mark outlasts a rewind.
TEST_F(ActiveSkillsTest, SearchGivesOneOfThreeAnswers) {
    struct Case {
        const char* name;
        Spot hero;
        const char* answer;
        bool found, marked;
    };
    const Case cases[] = {
        {"on a hidden container", {1, 1}, "secret found", true, false},
        {"on an empty cell", {3, 1}, "nothing found", false, true},
        {"on a terminal", {2, 1}, "you cannot search here", false, false},
        {"on the exit", {0, 1}, "you cannot search here", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(5, 3, c.hero.first, c.hero.second);
        map.ExitX = 0;
        map.ExitY = 1;
        DroidDescription secret = Entry(DroidType::secretCard, 1, 1, 0);
        secret.artifactType = ArtifactType::QuonChip;
        secret.lootAmount = 1;
        map.droids = {secret, Entry(DroidType::card, 2, 1, 1)};
        StartWith({{Id::WallScanner, 1}}, map);
        Input("key1");
        for (const char* answer : {"secret found", "nothing found", "you cannot search here"}) {
            EXPECT_EQ(Said(answer), answer == std::string_view(c.answer)) << answer;
        }
        EXPECT_EQ(!Of(0).isActive, c.found);
        EXPECT_EQ(mission->boardView.noSecrets.size(), c.marked ? 1u : 0u);
        EXPECT_EQ(mission->State().noSecrets.size(), c.marked ? 1u : 0u);
    }
    StartWith({{Id::WallScanner, 1}}, Board(5, 3, 3, 1));
    Input("key1 right rewind");
    EXPECT_EQ(Hero(), Spot(3, 1));
    EXPECT_EQ(mission->boardView.noSecrets.size(), 1u);
}

// Phase door: a jump onto any cell within reach but the hero's own and a closed door's; the
// jump takes a turn, instant or not.
TEST_F(ActiveSkillsTest, PhaseDoorJumpsOntoACellInReach) {
    constexpr std::int32_t kRobot = 0;
    struct Case {
        const char* name;
        bool instant;
        const char* taps;
        Spot hero;
        SkillType modeAfter;
        std::int32_t attempts;
    };
    const Case cases[] = {
        {"two columns and two rows away", false, "tap:5,4", {5, 4}, SkillType::none, 0},
        {"instant, the jump still takes its turn", true, "tap:1,1", {1, 1}, SkillType::none, 0},
        {"onto a closed door", false, "tap:3,0", {3, 2}, SkillType::phaseDoor, 1},
        {"onto the hero's own cell", false, "tap:3,2", {3, 2}, SkillType::phaseDoor, 1},
        {"beyond the reach", false, "tap:6,2", {3, 2}, SkillType::phaseDoor, 1},
        {"four misses give it up", false, "tap:3,2 tap:3,0 tap:6,2 tap:0,0", {3, 2}, SkillType::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 5, 3, 2);
        map.droids = {Facing(DroidType::robot, 0, 4, kRobot, true)};
        map.blocks1 = {Entry(DroidType::blocked, 3, 0, 9)};
        Start(map, {ButtonDevice(SkillType::phaseDoor, 2, 0, false, c.instant)});
        Input("key1");
        EXPECT_EQ(mission->boardInput.highligts.size(), 24u);  // 5 x 5 cells in reach, less the hero's
        EXPECT_EQ(Turns(), 0);
        Input(c.taps);
        EXPECT_EQ(Hero(), c.hero);
        const bool jumped = c.hero != Spot(3, 2);
        EXPECT_EQ(Turns(), jumped ? 1 : 0);
        EXPECT_EQ(Of(kRobot).XPos != 0, jumped);
        EXPECT_EQ(mission->State().target_mode, c.modeAfter);
        EXPECT_EQ(Values().targetAttempts, c.attempts);
    }
}

// Mine detonation: any mine on the board, spotted or not, goes off when tapped, and no entity
// takes a turn; a mine that went off already is no target.
TEST_F(ActiveSkillsTest, MineDetonationSetsOffTheMineTapped) {
    constexpr std::int32_t kRobot = 0;
    constexpr std::int32_t kMine = 1;
    struct Case {
        const char* name;
        const char* taps;
        bool spent;  // before the press
        SkillType modeAfter;
        std::int32_t attempts;
    };
    const Case cases[] = {
        {"a hidden mine", "tap:5,4", false, SkillType::none, 0},
        {"a cell without a mine", "tap:4,4", false, SkillType::mineDetonation, 1},
        {"a mine gone off already", "tap:5,4", true, SkillType::mineDetonation, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 5, 3, 2);
        map.droids = {Facing(DroidType::robot, 0, 4, kRobot, true), Entry(DroidType::mine, 5, 4, kMine)};
        StartWith({{Id::ShellInductor, 2}}, map);
        mission->State().Find(kMine)->values.isActive = !c.spent;
        Input("key1");
        EXPECT_TRUE(Said("choose target mine"));
        EXPECT_EQ(mission->boardInput.attackHighligts.size(), 35u);  // every cell
        Input(c.taps);
        EXPECT_EQ(Of(kMine).isActive, !c.spent && c.modeAfter != SkillType::none);
        EXPECT_EQ(Of(kRobot).XPos, 0);  // nobody took a turn
        EXPECT_EQ(mission->State().target_mode, c.modeAfter);
        EXPECT_EQ(Values().targetAttempts, c.attempts);
    }
}

}  // namespace
}  // namespace quon::test
