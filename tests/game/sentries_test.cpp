// Turrets, hunters, radars and disguised robots: their sight, aims, volleys, chases and looks,
// played through the input path on tiny boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "mission/mission_dump.hpp"
#include "mission/turn_effects.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// Plays turns on tiny boards and checks how turrets, radars, hunters and disguised robots react to
// the hero. Each case calls Start with one entity at index 0, may then change the hero's values,
// and spends turns through Skip, Input or Step. Results are read from the mission state, the last
// kill message, the entity, its dump and the recorded sounds. Mission values must be set after
// Start and before the turn they affect, because each Start sets up the board for its own case.
constexpr const char* kShot = "Electric weapon damage";
// Compared whole with the last kill message; its 5 agrees with the radar case that dies on the
// fifth alarm and survives four.
constexpr const char* kAlarms = "5 alarms... Security system activated";

// The radius counts cells in each direction, diagonals included, so 1 covers a 3 by 3 square
// around the radar and 2 covers 5 by 5.
DroidDescription Radar(std::int32_t x, std::int32_t y, std::int32_t index, std::int32_t radius) {
    DroidDescription d = Entry(DroidType::droidRadar, x, y, index);
    d.RadarRadius = radius;
    return d;
}

class SentriesTest : public TurnTest {
protected:
    // The cast is to a reference, so an engine running with another audio backend throws
    // std::bad_cast here instead of handing back null.
    engine::RecordingAudio& Audio() { return dynamic_cast<engine::RecordingAudio&>(game->engine().audio()); }

    // Matches by the start of the clip name, so variants that share a prefix are counted together.
    // The result holds copies in the order they were recorded, covering everything since the last
    // ClearEffects.
    std::vector<engine::EffectShot> Played(std::string_view clip) {
        std::vector<engine::EffectShot> shots;
        for (const auto& shot : Audio().effects()) {
            if (shot.clip.starts_with(clip)) {
                shots.push_back(shot);
            }
        }
        return shots;
    }

    std::int32_t Alarms() const { return mission->State().ninjaValues.alarms; }

    // Searches by the dumped index rather than by position in the list. An unknown index gives a
    // null JSON value, which makes a comparison with an expected field fail.
    nlohmann::ordered_json DumpOf(std::int32_t index) {
        const nlohmann::ordered_json dump = DumpMission(*mission);
        for (const auto& e : dump["entities"]) {
            if (e["index"] == index) {
                return e;
            }
        }
        return nullptr;
    }
};

// --- Turret ---

TEST_F(SentriesTest, TurretWatchesItsRowInFrontAndShootsOnTheSecondTurn) {
    // The length of `alarms` also sets how many turns a case plays: {1, 2} means two skips, with
    // the kill read after the second.
    struct Case {
        const char* name;
        std::int32_t heroX, heroY;
        bool invisible;
        std::vector<std::int32_t> alarms;  // after each skip
        const char* kill;                  // after the last
    };
    // The turret stands on column 3 of row 0, facing right.
    const Case cases[] = {
        {"hero two cells behind it", 1, 0, false, {0, 0, 0}, ""},
        {"hero in front, far", 6, 0, false, {1, 2}, kShot},
        {"hero right before it", 4, 0, false, {1, 2}, kShot},
        {"hero in front, another row", 6, 1, false, {0, 0, 0}, ""},
        {"invisible hero in front", 6, 0, true, {0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, 2, c.heroX, c.heroY, {Facing(DroidType::turret, 3, 0, 0, true)});
        // Set once the mission exists and before the first skip, so the first turn already plays
        // with it.
        mission->State().ninjaValues.invisible = c.invisible;
        std::vector<std::int32_t> alarms;
        for (std::size_t i = 0; i < c.alarms.size(); ++i) {
            Skip();
            alarms.push_back(Alarms());
        }
        EXPECT_EQ(alarms, c.alarms);
        EXPECT_EQ(LastKill(), c.kill);
        EXPECT_EQ(At(0)->GetX(), 3) << "a turret never moves";
    }
}

// The first sighting only aims and the second fires, so the aim is checked after one skip and the
// volley after another.
TEST_F(SentriesTest, TurretAimsWithoutAFlashOfItsOwnAndFiresTwelveBolts) {
    game->keeper().currentSFXVolume = 0.5f;
    Start(7, 1, 6, 0, {Facing(DroidType::turret, 0, 0, 0, true)});
    mission->State().ninjaValues.shotsSurvive = 1;  // the shield takes the shot: watch the volley
    // Drops the sounds recorded while the board was opening, so the counts below belong to the two
    // turns alone.
    Audio().ClearEffects();
    Skip();
    Pass(0.2);
    auto& turret = *At<DroidTurret>(0);
    ASSERT_NE(turret.lr, nullptr);
    EXPECT_GT(turret.lr->line->startWidth, 0);
    EXPECT_EQ(turret.lr->line->points.back(), mission->boardView.hero->position());
    EXPECT_TRUE(turret.laserVFX->child(0)->particles->playing);
    // One clip for the one sighting: a second sound played by the turret itself under this prefix
    // would make the count 2.
    const auto sighted = Played("heroDetected2");
    ASSERT_EQ(sighted.size(), 1u);
    EXPECT_EQ(sighted[0].worldPoint, DroidTurret::kSightSoundPoint);

    Skip();  // the second sighting: the volley
    Pass(0.6);
    // The shield went from 1 to 0, which shows the volley did hit, although the hero lives on.
    EXPECT_EQ(mission->State().ninjaValues.shotsSurvive, 0);
    const auto sparks = Played("sparks");
    ASSERT_EQ(sparks.size(), 4u);
    EXPECT_FLOAT_EQ(sparks[0].volume, 0.5f);
    // Bolts are direct children of the mission object that carry the template's name. Destroyed
    // ones are skipped, so the count has to be taken while the volley is still in flight.
    int bolts = 0;
    for (const auto& child : mission->object().children()) {
        bolts += child->name() == kBoltTemplate && !child->destroyed() ? 1 : 0;
    }
    EXPECT_EQ(bolts, 12);
}

// The line's end and the hero's position are read at the same moment, so an end point fixed at
// either cell's centre would not match a hero in mid-slide.
TEST_F(SentriesTest, TurretAimKeepsToTheHeroStillSlidingIntoItsRow) {
    Start(7, 2, 6, 1, {Facing(DroidType::turret, 0, 0, 0, true)});
    Input("up");  // the aim is drawn before the hero's slide ends
    EXPECT_EQ(At<DroidTurret>(0)->lr->line->points.back(), mission->boardView.hero->position());
}

TEST_F(SentriesTest, RewindAimsATurretThatHadSeenTheHeroAgain) {
    Start(7, 2, 6, 1, {Facing(DroidType::turret, 0, 0, 0, true)});
    Input("up");  // seen
    Input("down");  // out of sight: the aim drops
    // This reference is used again after the rewind, so the test relies on the same turret object
    // being restored, not replaced.
    auto& turret = *At<DroidTurret>(0);
    EXPECT_FLOAT_EQ(turret.lr->line->startWidth, 0);
    Input("backspace");
    Pass(0.3);
    // The count is back to the single sighting made by the "up" turn, so the aim must show again
    // as well.
    EXPECT_EQ(turret.values().sawEnemy, 1);
    EXPECT_GT(turret.lr->line->startWidth, 0);
}

// --- Radar ---

TEST_F(SentriesTest, RadarCountsAnAlarmForTheHeroWithinItsSquare) {
    // Tries each cell of the 5 by 5 board except the radar's own, with a new mission per cell.
    // With radius 1, offset (-1, 1) puts the hero at (1, 3) and raises one alarm; offset (2, 0)
    // puts him at (4, 2) and raises none.
    for (std::int32_t dy = -2; dy <= 2; ++dy) {
        for (std::int32_t dx = -2; dx <= 2; ++dx) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
            Start(5, 5, 2 + dx, 2 + dy, {Radar(2, 2, 0, 1)});
            Skip();
            EXPECT_EQ(Alarms(), std::abs(dx) <= 1 && std::abs(dy) <= 1 ? 1 : 0);
        }
    }
}

TEST_F(SentriesTest, RadarAlarmsEveryTurnUntilTheLimitAndNeverKills) {
    // The hero at (4, 4) is two cells away on both axes, at the very corner of the radius 2
    // square, so radius 2 reaches him and radius 1 does not.
    struct Case {
        const char* name;
        std::int32_t radius;
        bool invisible;
        std::vector<std::int32_t> alarms;
        const char* kill;
    };
    // The hero stands two cells from the radar.
    const Case cases[] = {
        {"in range four turns", 2, false, {1, 2, 3, 4}, ""},
        {"the fifth turn", 2, false, {1, 2, 3, 4, 5}, kAlarms},
        {"out of range", 1, false, {0, 0}, ""},
        {"invisible", 2, true, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(5, 5, 4, 4, {Radar(2, 2, 0, c.radius)});
        mission->State().ninjaValues.invisible = c.invisible;
        std::vector<std::int32_t> alarms;
        for (std::size_t i = 0; i < c.alarms.size(); ++i) {
            Skip();
            alarms.push_back(Alarms());
        }
        EXPECT_EQ(alarms, c.alarms);
        EXPECT_EQ(LastKill(), c.kill);
        EXPECT_EQ(At(0)->values().sawEnemy, 0) << "a radar keeps no count";
        EXPECT_EQ(DumpOf(0)["RadarRadius"], c.radius);
    }
}

TEST_F(SentriesTest, RadarWaveIsOffWhileFrozen) {
    Start(5, 5, 0, 4, {Radar(2, 2, 0, 1)});
    auto& radar = *At<DroidRadar>(0);
    ASSERT_NE(radar.RadarWave, nullptr);
    EXPECT_TRUE(radar.RadarWave->activeSelf());
    // Radius 1 on both sides plus the radar's own cell gives 1 + 1 + 1 = 3 cells.
    EXPECT_FLOAT_EQ(radar.RadarWave->localScale().x, 3.0f) << "the wave spans the watched square";
    // A freeze of 2 lasts through the next two skips, and the wave returns on the third.
    OnEntity(*mission, 0, [](EntityTurn& turn) { FreezeSelf(turn, 2); });
    EXPECT_FALSE(radar.RadarWave->activeSelf());
    Skip();
    Skip();
    EXPECT_FALSE(radar.RadarWave->activeSelf());
    Skip();  // thaws
    EXPECT_TRUE(radar.RadarWave->activeSelf());
}

// --- Hunter ---

TEST_F(SentriesTest, HunterTurnsTowardTheHeroAndWalksAtHimFromTheNextTurn) {
    // The hunter steps first and turns afterwards. With the hero behind it at column 0, it goes
    // from 3 on to 4, turns, and then walks 3, 2, 1, 0.
    struct Case {
        const char* name;
        std::int32_t hunterX;
        bool lookR;
        std::int32_t heroX;
        std::vector<std::int32_t> columns;  // after each skip
        const char* kill;
    };
    // Row 0 of a board 9 wide; the hero waits in the row.
    const Case cases[] = {
        {"hero behind it", 3, true, 0, {4, 3, 2, 1, 0}, kCollision},
        {"hero in front", 3, true, 8, {4, 5, 6, 7}, ""},
        {"hero reached at the edge", 6, true, 8, {7, 8}, kCollision},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(9, 2, c.heroX, 0, {Facing(DroidType::hunter, c.hunterX, 0, 0, c.lookR)});
        std::vector<std::int32_t> columns;
        // Stops at the first kill, so a hunter that arrives too early leaves a shorter list and
        // fails the comparison of columns.
        for (std::size_t i = 0; i < c.columns.size() && mission->State().killMessages.empty(); ++i) {
            Skip();
            columns.push_back(At(0)->GetX());
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(LastKill(), c.kill);
        EXPECT_EQ(Alarms(), 0) << "a hunter raises no alarm";
    }
}

// The hunter starts at column 4 facing right and the hero enters its row at column 0, so the chase
// has to begin with a turn to the left.
TEST_F(SentriesTest, HunterShowsItsChaseAndDropsItWhenTheHeroLeavesItsRow) {
    Start(9, 2, 0, 1, {Facing(DroidType::hunter, 4, 0, 0, true)});
    auto& hunter = *At<DroidHunter>(0);
    ASSERT_NE(hunter.shocker, nullptr);
    Audio().ClearEffects();
    Input("up");  // into its row, behind it
    EXPECT_TRUE(hunter.values().followHero);
    EXPECT_FALSE(hunter.values().lookRight);
    // A negative horizontal scale mirrors the figure, so the picture has to agree with
    // `lookRight`.
    EXPECT_FLOAT_EQ(hunter.object().localScale().x, -1.0f);
    EXPECT_TRUE(hunter.shocker->activeSelf());
    EXPECT_EQ(DumpOf(0)["followHero"], true);
    Skip();  // still chasing: the alert sounds once
    // Counted over two chasing turns, the one that began the chase and the one after it, so an
    // alert repeated each turn would give 2.
    EXPECT_EQ(Played("hunterAlerted").size(), 1u);
    Input("down");
    EXPECT_FALSE(hunter.values().followHero);
    EXPECT_FALSE(hunter.shocker->activeSelf());
    EXPECT_FALSE(hunter.values().lookRight) << "it keeps walking the way it turned";

    Input("backspace");  // the chase comes back with the restored turn
    EXPECT_TRUE(hunter.values().followHero);
    EXPECT_TRUE(hunter.shocker->activeSelf());
}

TEST_F(SentriesTest, FrozenHunterChasesAgainOnceThawed) {
    Start(9, 2, 0, 0, {Facing(DroidType::hunter, 4, 0, 0, true)});
    // Frozen before the first turn, so the hunter neither moves nor notices the hero, though he
    // stands in its row from the start.
    OnEntity(*mission, 0, [](EntityTurn& turn) { FreezeSelf(turn, 2); });
    Skip();
    Skip();
    EXPECT_EQ(At(0)->GetX(), 4);
    EXPECT_FALSE(At(0)->values().followHero);
    Skip();  // thawed: steps, then turns toward the hero
    EXPECT_EQ(At(0)->GetX(), 5);
    EXPECT_TRUE(At(0)->values().followHero);
    Skip();
    EXPECT_EQ(At(0)->GetX(), 4);
}

// Covers both ways of meeting: trading cells, where the hero goes 4 to 3 as the hunter goes 3 to
// 4, and sharing one, where both arrive at 4.
TEST_F(SentriesTest, HunterKillsOnlyByReachingTheHero) {
    struct Case {
        const char* name;
        std::int32_t hunterX;
        bool lookR;
        std::int32_t heroX, heroY;
        MoveDir dir;
        bool invisible;
        const char* kill;
    };
    const Case cases[] = {
        {"swapping cells with it", 3, true, 4, 0, MoveDir::left, false, kCollision},
        {"stepping onto its cell", 3, true, 5, 0, MoveDir::left, false, kCollision},
        {"beside it, walking away", 3, false, 4, 0, MoveDir::right, false, ""},
        {"invisible on its path", 3, true, 4, 0, MoveDir::none, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(9, 2, c.heroX, c.heroY, {Facing(DroidType::hunter, c.hunterX, 0, 0, c.lookR)});
        mission->State().ninjaValues.invisible = c.invisible;
        Step(c.dir);
        EXPECT_EQ(LastKill(), c.kill);
        // Holds in the killing cases too: the chase is set even on the turn that ends the mission,
        // and only invisibility prevents it.
        EXPECT_EQ(At(0)->values().followHero, !c.invisible) << "it sees before it reaches";
    }
}

// --- Disguised robot ---

TEST_F(SentriesTest, DisguiseFadesTwoTurnsInFourAndActsAsARobotInEveryPhase) {
    Start(9, 2, 8, 1, {Facing(DroidType::droidDisguise, 0, 0, 0, true)});
    auto& disguise = *At<DroidDisguise>(0);
    // One entry per turn. The hero waits in row 1, outside the robot's row, so no sighting or
    // collision disturbs the cycle; the fifth turn shows it starting over at phase 0.
    std::vector<float> alphas;
    std::vector<std::int32_t> phases;
    for (int i = 0; i < 5; ++i) {
        Skip();
        alphas.push_back(disguise.forDisguise[0]->sprite->tint.a);
        phases.push_back(DumpOf(0)["resI"].get<std::int32_t>());
    }
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0, 0, 1}));
    EXPECT_EQ(phases, (std::vector<std::int32_t>{0, 1, 2, 3, 0}));
}

TEST_F(SentriesTest, HiddenDisguiseStillSeesShootsAndKills) {
    // The hero stays in row 1 until his "up", so nothing is seen before the hidden phases. In the
    // first case turns three and four are the two sightings; in the second he enters column 4 on
    // turn four, just as the robot from column 0 gets there.
    struct Case {
        const char* name;
        std::int32_t droidX, heroX;
        const char* moves;  // the last two turns fall in its hidden phases
        const char* kill;
    };
    // Two skips bring it to phase 2 (hidden); it faces right along row 0.
    const Case cases[] = {
        {"seen twice while hidden", 0, 8, "skip skip up skip", kShot},
        {"stepped onto while hidden", 0, 4, "skip skip skip up", kCollision},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(9, 2, c.heroX, 1, {Facing(DroidType::droidDisguise, c.droidX, 0, 0, true)});
        Input(c.moves);
        // Confirms that the kill fell in phase 2 or 3, where the robot is fully transparent;
        // otherwise the case would prove nothing about hiding.
        EXPECT_GE(At(0)->entity().kind.resI, 2);
        EXPECT_EQ(LastKill(), c.kill);
    }
}

}  // namespace
}  // namespace quon::test
