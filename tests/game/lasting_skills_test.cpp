// Skills that leave a state over turns or the whole mission, pressed on the bar as the player
// presses them: invisibility, diagonal steps, the DroneLink, the compass, passive mine
// detection and the mission-start skills, with the displays that show them and a rewind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mission/hero_displays.hpp"
#include "mission/mission_dump.hpp"
#include "rules/state_dump.hpp"
#include "skill_fixture.hpp"

namespace quon::test {
namespace {

using Id = QuonDeviceIdentifier;
using Messages = std::vector<std::string>;
using Shown = std::vector<std::string>;

constexpr float kTranslucent = 60.0f / 255;
constexpr const char* kArmed = "DroneLink activated - approach target";

class LastingSkillsTest : public SkillTest {
protected:
    // Every kind's help counts as read, so no dialog stops play.
    void SetUp() override {
        SkillTest::SetUp();
        for (int t = 0; t <= static_cast<int>(DroidType::train); ++t) {
            if (NoteRef help = game->content().Notes().DroidHelpFor(static_cast<DroidType>(t))) {
                game->keeper().DroidHelpID.push_back(help->ID);
            }
        }
    }
    // The content's devices, with the button skill of the first one changed.
    NinjaController& StartChanged(const Equipment& equipment, const std::function<void(NinjaDeviceSkill&)>& change,
                                  bool instant, MapDescription map) {
        std::vector<NinjaDevice> devices = Crafted(game->keeper(), equipment);
        NinjaDeviceUpgrade& level = devices.front().upgradeCosts[equipment.front().second - 1];
        NinjaDeviceSkill skill = *level.deviceSkill;
        change(skill);
        level.deviceSkill = std::make_shared<const NinjaDeviceSkill>(skill);
        level.IsInstant = instant;
        game->StartMission(std::move(map), std::move(devices));
        game->RunFor(1.0);
        mission = game->Mission();
        return *mission;
    }
    // Each token through the input path, and what `look` shows after it.
    Shown Play(const std::vector<const char*>& tokens, const std::function<std::string()>& look) {
        Shown shown;
        for (const char* token : tokens) {
            Input(token);
            shown.push_back(look());
        }
        return shown;
    }
    // The counter's number, or "" while it is hidden or on its way out.
    static std::string Counter(const engine::SceneObject* display) {
        return display->GetComponent<CounterDisplay>()->Counting() ? display->child(1)->text->text : "";
    }
    float HeroOpacity() const { return mission->boardView.hero->child(0)->child(0)->sprite->tint.a; }
};

// A turret watches the row from its left end: every turn it sees the hero is an alarm.
TEST_F(LastingSkillsTest, InvisibilityHidesTheHeroForItsActionsAndCountsThemDown) {
    struct Case {
        const char* name;
        std::int32_t level;
        std::int32_t power;  // 0: the content's
        bool instant;
        std::vector<const char*> moves;
        Shown counter;  // after each move
        std::int32_t alarms;
    };
    const Case cases[] = {
        {"instant, power 3: two turns unseen, the third seen", 2, 0, true, {"key1", "space", "space", "space"},
         {"3", "2", "1", ""}, 1},
        {"instant, power 2", 1, 0, true, {"key1", "space", "space"}, {"2", "1", ""}, 1},
        {"not instant, power 1: the press's own turn spends it", 1, 1, false, {"key1"}, {""}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartChanged({{Id::Invisibility, c.level}, {Id::PowerBank, 1}},
                     [&](NinjaDeviceSkill& s) { s.power = c.power > 0 ? c.power : s.power; }, c.instant,
                     [] {
                         MapDescription map = Board(7, 3, 6, 1);
                         map.droids = {Facing(DroidType::turret, 0, 1, 0, true)};
                         return map;
                     }());
        EXPECT_EQ(Play(c.moves, [&] { return Counter(mission->heroStatus.invisibilityDisplay); }), c.counter);
        EXPECT_EQ(Values().alarms, c.alarms);
        EXPECT_FALSE(Values().invisible);
        Pass(0.5);
        EXPECT_FLOAT_EQ(HeroOpacity(), 1) << "back in sight after the blink";
    }
}

TEST_F(LastingSkillsTest, DiagonalStepsByButtonRunOutAndByAPassiveDeviceNever) {
    struct Case {
        const char* name;
        std::int32_t level;
        std::vector<const char*> moves;
        Shown counter;
        std::pair<std::int32_t, std::int32_t> hero;
    };
    const Case cases[] = {
        {"two steps by the button, then none", 1, {"key1", "tap:4,5", "tap:5,4", "tap:6,3"}, {"2", "1", "", ""},
         {5, 4}},
        // On a board without entities too: the passive skill runs once the turn's entities are done.
        {"a passive device all mission long", 3, {"tap:4,5", "tap:5,4", "tap:6,3", "tap:5,2", "key1"},
         {"", "", "", "", ""}, {5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith({{Id::Distorter, c.level}}, Board(7, 7, 3, 6));
        EXPECT_EQ(Play(c.moves, [&] { return Counter(mission->heroStatus.diagonalDisplay); }), c.counter);
        EXPECT_EQ(Hero(), c.hero);
    }
    // The last step's 0 stays a second, with the blink, before the counter goes.
    StartWith({{Id::Distorter, 1}}, Board(7, 7, 3, 6));
    Input("key1 tap:4,5 tap:5,4");
    EXPECT_EQ(mission->heroStatus.diagonalDisplay->child(1)->text->text, "0");
    EXPECT_TRUE(mission->heroStatus.diagonalDisplay->activeSelf());
    Pass(CounterDisplay::kHideDelay);
    EXPECT_FALSE(mission->heroStatus.diagonalDisplay->activeSelf());
}

// A turret stands still beside the hero, so every turn after the press is one more beside it.
TEST_F(LastingSkillsTest, TheDroneLinkHacksTheDroidTheHeroStaysBeside) {
    struct Case {
        const char* name;
        std::int32_t level;
        std::int32_t power;  // 0: the content's
        std::vector<const char*> moves;
        Messages told;
        Shown counter;
        bool killed;
    };
    const Case cases[] = {
        // The press spends the turn, which is the first beside the droid.
        {"three turns", 1, 0, {"key1", "space", "space"}, {kArmed, "Drone Connected", "Drone hacked"}, {"2", "1", ""},
         false},
        {"one turn: linked and hacked at once, told once", 1, 1, {"key1"}, {kArmed, "Drone hacked"}, {""}, false},
        {"a killing link", 3, 0, {"key1", "space"}, {kArmed, "Drone Connected", "Drone hacked"}, {"1", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartChanged({{Id::Hack, c.level}, {Id::PowerBank, 1}},
                     [&](NinjaDeviceSkill& s) { s.power = c.power > 0 ? c.power : s.power; }, false, [] {
                         MapDescription map = Board(7, 3, 2, 1);
                         map.droids = {Entry(DroidType::turret, 3, 1, 0)};
                         return map;
                     }());
        EXPECT_EQ(Play(c.moves,
                       [&] { return mission->heroStatus.heroDisplay->activeSelf() ? mission->heroStatus.heroDisplay->text->text : ""; }),
                  c.counter);
        EXPECT_EQ(Told(), c.told);
        EXPECT_EQ(Values().stealSteps, -1);
        EXPECT_EQ(At(0)->IsActive(), !c.killed);
    }
}

TEST_F(LastingSkillsTest, TheDroneLinkArmedShowsItsWavesAndLinksOnlyBesideADroid) {
    StartWith({{Id::Hack, 1}}, [] {
        MapDescription map = Board(7, 3, 0, 1);
        map.droids = {Entry(DroidType::turret, 3, 1, 0)};
        return map;
    }());
    Input("key1");
    EXPECT_EQ(Told().back(), kArmed);
    EXPECT_TRUE(mission->heroStatus.hackVFX->activeSelf());
    EXPECT_FALSE(mission->heroStatus.hackVFX->child(0)->activeSelf()) << "armed, not linked";
    Input("right right");
    EXPECT_TRUE(mission->heroStatus.hackVFX->child(0)->activeSelf());
    EXPECT_EQ(mission->heroStatus.heroDisplay->text->text, "2");
    Input("up");
    EXPECT_EQ(Told().back(), "Drone Disconnected");
    EXPECT_FALSE(mission->heroStatus.hackVFX->child(0)->activeSelf());
    EXPECT_FALSE(mission->heroStatus.heroDisplay->activeSelf());
    EXPECT_TRUE(mission->heroStatus.hackVFX->activeSelf()) << "still armed";
    Input("down");
    EXPECT_EQ(mission->heroStatus.heroDisplay->text->text, "2") << "the next contact counts from 1";
    Input("rewind rewind");
    EXPECT_TRUE(mission->heroStatus.hackVFX->child(0)->activeSelf()) << "back beside the droid";
    EXPECT_EQ(mission->heroStatus.heroDisplay->text->text, "2");
}

// The wall scanner's first level: the compass, with a search of the hero's cell after it.
TEST_F(LastingSkillsTest, TheCompassPointsAtAHiddenContainerForItsSeconds) {
    struct Case {
        const char* name;
        std::int32_t secretX, secretY;
        bool active;
        bool shown;
        float degrees;
    };
    const Case cases[] = {
        {"up the column", 3, 0, true, true, 90},
        {"along the row to the left", 0, 4, true, true, 180},
        {"a container found already", 3, 0, false, false, 0},
        {"one under the hero", 3, 4, true, false, 0},
    };
    constexpr float kSeconds = 5;  // the skill's power
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 5, 3, 4);
        map.secrets4 = {Entry(DroidType::secretCard, c.secretX, c.secretY, 0, c.active)};
        StartWith({{Id::WallScanner, 1}}, map);
        PressKey(engine::Key::Alpha1);
        Pass(3 * kFrame);
        EXPECT_EQ(mission->heroStatus.compass->activeSelf(), c.shown) << "no target: gone at the next frame";
        if (!c.shown) continue;
        EXPECT_NEAR(mission->heroStatus.compass->localRotation(), c.degrees, 0.5f);
        Pass(kSeconds - 6 * kFrame);
        EXPECT_TRUE(mission->heroStatus.compass->activeSelf());
        Pass(6 * kFrame);
        EXPECT_FALSE(mission->heroStatus.compass->activeSelf()) << "seconds of the player's time, no turn played";
    }
}

// Mines two cells off the hero are spotted by the inductor's passive sense, at the start and
// around every cell he reaches; a mine's own look reaches one cell.
TEST_F(LastingSkillsTest, APassiveMineSenseSpotsMinesAroundEveryCellReached) {
    struct Case {
        const char* name;
        Equipment equipment;
        bool nearSpottedAtStart;
        bool farSpottedAfterWalk;
    };
    const Case cases[] = {
        {"sense of 2", {{Id::ShellInductor, 3}}, true, true},
        {"no sense", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 7, 3, 6);
        map.mines5 = {Entry(DroidType::mine, 5, 4, 0), Entry(DroidType::mine, 3, 1, 1)};
        StartWith(c.equipment, map);
        EXPECT_EQ(At(0)->values().IsDetected, c.nearSpottedAtStart);
        Input("up up");
        EXPECT_FALSE(At(1)->values().IsDetected) << "three cells off";
        Input("up");
        EXPECT_EQ(At(1)->values().IsDetected, c.farSpottedAfterWalk);
        Input("rewind rewind rewind");  // back on the start cell: sensed there again
        EXPECT_EQ(At(0)->values().IsDetected, c.nearSpottedAtStart);
        EXPECT_FALSE(At(1)->values().IsDetected);
    }
}

TEST_F(LastingSkillsTest, MissionStartSkillsRaiseTheEnergyAndCharge) {
    struct Case {
        const char* name;
        Equipment equipment;
        std::int32_t limit;
        std::int32_t afterShield;  // energy after the shield's press (cost 2) beside the battery
    };
    // A power battery two cells off the hero: a distant charger of reach 2 reaches it.
    const Case cases[] = {
        {"power bank level 2", {{Id::PowerBank, 2}, {Id::Shield, 1}}, 4, 2},
        {"charger of reach 1 and no more energy", {{Id::DistantCharge, 1}, {Id::Shield, 1}}, 2, 0},
        {"charger of reach 2", {{Id::DistantCharge, 2}, {Id::Shield, 1}}, 2, 2},
        {"charger of reach 3 with one more energy", {{Id::DistantCharge, 3}, {Id::Shield, 1}}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapDescription map = Board(7, 5, 1, 4);
        DroidDescription battery = Entry(DroidType::card, 3, 2, 0);
        battery.artifactType = ArtifactType::powerBattery;
        map.cards3 = {battery};
        StartWith(c.equipment, map);
        EXPECT_EQ(Values().powerToUseLimit, c.limit);
        EXPECT_EQ(Values().powerToUse, c.limit);
        EXPECT_EQ(mission->hud.powerAmount->text->text, std::to_string(c.limit) + "/" + std::to_string(c.limit));
        Input("key2");
        EXPECT_EQ(Values().powerToUse, c.afterShield);
    }
}

// A rewind puts every lasting skill back as it stood, and its displays with it.
TEST_F(LastingSkillsTest, ARewindRestoresTheSkillsAndTheirDisplays) {
    // Both presses are instant: the three turns after them are a skip and two diagonal steps.
    StartWith({{Id::Invisibility, 2}, {Id::Distorter, 1}, {Id::PowerBank, 3}}, Board(7, 7, 3, 6));
    Input("key1 key2 space tap:4,5 tap:5,4");
    ASSERT_EQ(Counter(mission->heroStatus.invisibilityDisplay), "");
    ASSERT_FALSE(Values().diagonalStepActive);
    Pass(1);
    Input("rewind");
    EXPECT_EQ(Counter(mission->heroStatus.invisibilityDisplay), "1");
    EXPECT_EQ(Counter(mission->heroStatus.diagonalDisplay), "1");
    EXPECT_TRUE(Values().invisible);
    EXPECT_FLOAT_EQ(HeroOpacity(), kTranslucent);
    Input("rewind");
    EXPECT_EQ(Counter(mission->heroStatus.invisibilityDisplay), "2");
    EXPECT_EQ(Counter(mission->heroStatus.diagonalDisplay), "2");
    const auto dump = DumpMission(*mission);
    EXPECT_EQ(dump["invisible"], 2);
    EXPECT_EQ(dump["diagonal"], (nlohmann::ordered_json{{"active", true}, {"steps", 2}, {"passive", false}}));
    EXPECT_EQ(dump["energy"], (nlohmann::ordered_json{0, 5}));
}

TEST_F(LastingSkillsTest, TheDumpShowsTheLastingSkills) {
    MapDescription map = Board(7, 5, 3, 4);
    map.secrets4 = {Entry(DroidType::secretCard, 3, 0, 0)};
    StartWith({{Id::Distorter, 3}, {Id::Hack, 2}, {Id::WallScanner, 1}, {Id::Shield, 1}}, map);
    auto dump = DumpMission(*mission);
    EXPECT_EQ(dump["diagonal"], (nlohmann::ordered_json{{"active", true}, {"steps", 0}, {"passive", true}}));
    EXPECT_EQ(dump["stealSteps"], -1);
    EXPECT_EQ(dump["invisible"], 0);
    EXPECT_EQ(dump["shotsSurvive"], 0);
    EXPECT_EQ(dump["compass"], false);
    Input("key3");
    dump = DumpMission(*mission);
    EXPECT_EQ(dump["compass"], true);
    EXPECT_EQ(DumpState(mission->State())["compass"], nullptr) << "seconds the rules do not count";
}

}  // namespace
}  // namespace quon::test
