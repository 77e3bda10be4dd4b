// Skills that leave a state over turns: the DroneLink hack, and the displays that show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/hero_displays.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

using Messages = std::vector<std::string>;

// A turret stands still beside the hero, so every skip is one more turn beside it.
TEST_F(TurnTest, DroneLinkTellsConnectAndHackOnceEach) {
    struct Case {
        std::int32_t stealSteps;
        Messages told;
        bool linkDrawn;  // the link's part of the effect, until the next turn hides it all
    };
    const Case cases[] = {
        {1, {"Drone hacked"}, false},  // linked and hacked in one turn: the link is not told
        {2, {"Drone Connected", "Drone hacked"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stealSteps);
        Start(7, 3, 2, 1, {Entry(DroidType::turret, 3, 1, 0)});
        mission->State().ninjaValues.stealSteps = c.stealSteps;
        for (std::int32_t turn = 0; turn < c.stealSteps; ++turn) {
            Skip();
        }
        EXPECT_EQ(mission->State().heroMessages, c.told);
        EXPECT_EQ(mission->State().ninjaValues.stealSteps, -1);
        EXPECT_FALSE(mission->State().ninjaValues.hackTarget);
        EXPECT_FALSE(mission->heroDisplay->activeSelf()) << "the counter goes with the hack";
        EXPECT_EQ(mission->hackVFX->child(0)->activeSelf(), c.linkDrawn);
        Skip();
        EXPECT_FALSE(mission->hackVFX->activeSelf());
    }
}

class LastingSkillsTest : public TurnTest {
protected:
    // The counter's number, or "" while it is hidden or on its way out.
    static std::string Counter(const engine::SceneObject* display) {
        const auto* counter = display->GetComponent<CounterDisplay>();
        return counter->Counting() ? display->child(1)->text->text : "";
    }
    float HeroOpacity() const { return mission->hero->child(0)->child(0)->sprite->tint.a; }
    // As the skills leave the hero state, without their button.
    void Invisible(std::int32_t actions) {
        OnMission(*mission, [&](MissionState& s, TurnEvents&) {
            s.ninjaValues.invisible = true;
            s.ninjaValues.invisibleLimit = actions;
        });
    }
    void Diagonal(std::int32_t steps) {
        OnMission(*mission, [&](MissionState& s, TurnEvents&) {
            s.ninjaValues.diagonalStepActive = true;
            s.ninjaValues.diagonalStepLimit = steps;
        });
    }
};

constexpr float kTranslucent = 60.0f / 255;

TEST_F(LastingSkillsTest, InvisibilityCountsItsActionsDownOverTheHero) {
    Start(7, 5, 3, 4);
    Invisible(3);
    EXPECT_EQ(Counter(mission->invisibilityDisplay), "3");
    EXPECT_FLOAT_EQ(HeroOpacity(), kTranslucent);
    std::vector<std::string> shown;
    for (int turn = 0; turn < 3; ++turn) {
        Skip();
        shown.push_back(Counter(mission->invisibilityDisplay));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", ""}));
    EXPECT_FALSE(mission->invisibilityDisplay->activeSelf());
    Pass(0.5);
    EXPECT_FLOAT_EQ(HeroOpacity(), 1) << "back in sight after the blink";
}

TEST_F(LastingSkillsTest, DiagonalStepsShowTheirLastZeroForASecond) {
    Start(7, 5, 3, 4);
    Diagonal(2);
    EXPECT_EQ(Counter(mission->diagonalDisplay), "2");
    Input("tap:4,3");
    EXPECT_EQ(Counter(mission->diagonalDisplay), "1");
    Input("tap:5,2");
    EXPECT_EQ(mission->diagonalDisplay->child(1)->text->text, "0");
    EXPECT_FALSE(mission->diagonalDisplay->child(0)->activeSelf()) << "the sign goes with the blink";
    Pass(CounterDisplay::kHideDelay);
    EXPECT_FALSE(mission->diagonalDisplay->activeSelf());
    Input("tap:6,1");
    EXPECT_EQ(Hero(), std::make_pair(5, 2)) << "no diagonal step is left";
}

TEST_F(LastingSkillsTest, ARewindBringsTheCountersAndTheTranslucencyBack) {
    Start(7, 5, 3, 4);
    Invisible(3);
    Diagonal(1);
    Skip();
    Input("tap:4,3");  // the last diagonal step, and the last but one unit of invisibility
    Skip();
    ASSERT_EQ(Counter(mission->invisibilityDisplay), "");
    Pass(1);
    Input("rewind");
    EXPECT_EQ(Counter(mission->invisibilityDisplay), "1");
    EXPECT_FLOAT_EQ(HeroOpacity(), kTranslucent);
    Input("rewind");
    EXPECT_EQ(Counter(mission->invisibilityDisplay), "2");
    EXPECT_EQ(Counter(mission->diagonalDisplay), "1");
}

TEST_F(LastingSkillsTest, TheDroneLinkShowsItsLinkAndCounterWhileBesideADroid) {
    Start(7, 3, 1, 1, {Entry(DroidType::turret, 3, 1, 0)});
    mission->State().ninjaValues.stealSteps = 3;
    Input("right");
    EXPECT_TRUE(mission->hackVFX->child(0)->activeSelf());
    EXPECT_EQ(mission->heroDisplay->text->text, "2");
    EXPECT_TRUE(mission->heroDisplay->activeSelf());
    Input("up");
    EXPECT_EQ(mission->State().heroMessages.back(), "Drone Disconnected");
    EXPECT_FALSE(mission->hackVFX->child(0)->activeSelf());
    EXPECT_FALSE(mission->heroDisplay->activeSelf());
    Input("down");
    EXPECT_EQ(mission->heroDisplay->text->text, "2") << "the next contact counts from 1";
    Input("rewind");
    EXPECT_FALSE(mission->hackVFX->child(0)->activeSelf());
    Input("rewind");
    EXPECT_TRUE(mission->hackVFX->child(0)->activeSelf()) << "back beside the droid";
    EXPECT_EQ(mission->heroDisplay->text->text, "2");
}

}  // namespace
}  // namespace quon::test
