// Skills that leave a state over turns: the DroneLink hack, and the displays that show them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace quon::test
