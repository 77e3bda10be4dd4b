// The settings opened during a mission: the board waits while the panel is up.
#include <gtest/gtest.h>

#include "progress/options_menu.hpp"
#include "screens/mission_options.hpp"
#include "screens/screen_kit.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

class MissionOptionsTest : public TurnTest {
protected:
    bool PressGear() {
        for (const screens::ShownControl& control : screens::ShownControls(game->engine())) {
            if (control.name != "options") continue;
            game->engine().inputQueue().Tap(control.centre, game->engine().clock().realTime());
            Pass(PlayTiming::kAfterInput);
            return true;
        }
        return false;
    }
    bool OptionsShown() { return game->engine().FindComponent<MissionOptions>()->Shown(); }
};

TEST_F(MissionOptionsTest, TheGearOpensTheSettingsAndTheBoardWaitsUntilTheyClose) {
    Start(Board(5, 2, 0, 1));
    ASSERT_TRUE(PressGear());
    EXPECT_TRUE(OptionsShown());
    Input("right space");
    EXPECT_EQ(Hero(), (std::pair<std::int32_t, std::int32_t>{0, 1}));
    EXPECT_EQ(mission->State().stepStorage.steps, 0);
    Input("escape");  // closes the panel, asks nothing of the board
    EXPECT_FALSE(OptionsShown());
    EXPECT_FALSE(mission->State().leaveDialog);
    Input("right");
    EXPECT_EQ(Hero(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
}

TEST_F(MissionOptionsTest, OverTheLeaveDialogTheGearDoesNothing) {
    Start(Board(5, 2, 0, 1));
    Input("exit");
    PressGear();  // under the dialog's dim: not shown, or not taken
    EXPECT_FALSE(OptionsShown());
    Input("no right");
    EXPECT_EQ(Hero(), (std::pair<std::int32_t, std::int32_t>{1, 1}));
}

}  // namespace
}  // namespace quon::test
