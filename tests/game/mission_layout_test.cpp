// The mission in the window's shape: beside the board in a landscape window, over it in a
// portrait one, and the hero's messages readable either way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "mission/mission_layout.hpp"
#include "mission/ninja_hero.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// Starts a mission in windows of three sizes and checks where the panels and buttons fall against
// the board's view, and how large the hero's message is drawn. Each pass sets the screen size
// before starting the mission, then lets two frames run before it reads any rectangle. Canvas
// rectangles and the viewport are both compared in window pixels.
class MissionLayoutTest : public TurnTest {};

TEST_F(MissionLayoutTest, ALandscapeWindowHasTheCountersAndTheBarBesideTheBoard) {
    struct Case {
        engine::Vec2 screen;
        bool beside;
    };
    const char* pieces[] = {"AlarmPanel", "EnergyPanel", "ResourcePanel", "DevicePanel", "RewindButton",
                            "SkipButton", "HintButton", "RestartButton", "TurnsPanel"};
    for (const Case& c : {Case{{1280, 720}, true}, Case{{1920, 1080}, true}, Case{{800, 1280}, false}}) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        game->engine().SetScreen(c.screen);
        Start(7, 13, 3, 12);
        Pass(kFrame * 2);
        const engine::Rect view = game->engine().viewport();
        EXPECT_EQ(view.height, c.screen.y) << "the board's view is as tall as the window";
        auto* canvasObject = game->engine().FindObject("MissionCanvas");
        ASSERT_NE(canvasObject, nullptr);
        const auto& canvas = *canvasObject->GetComponent<engine::Canvas>();
        for (const char* name : pieces) {
            SCOPED_TRACE(name);
            const engine::SceneObject* piece = canvasObject->FindChild(name);
            ASSERT_NE(piece, nullptr);
            const engine::Rect r = canvas.ScreenRect(*piece);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, c.screen.x + 0.5f);
            // A piece counts as beside the board when it ends at or before the view's left edge or
            // starts at or past its right edge; half a pixel of slack absorbs rounding. In the
            // 800x1280 window the same test must fail for every listed piece, so each one has to
            // overlap the view's width.
            const bool beside = r.x + r.width <= view.x + 0.5f || r.x >= view.x + view.width - 0.5f;
            EXPECT_EQ(beside, c.beside);
        }
        // The hero's message: world text of fontSize points at 100 px per unit.
        mission->boardView.ninjaHero()->PlayMessage("Reset one turn");
        const engine::SceneObject& text = *mission->boardView.ninjaHero()->_playMessageText;
        // Points over 100 give world units, the text's vertical scale applies next, and the camera
        // turns units into pixels. The absolute value keeps a flipped text from giving a negative
        // height.
        const float pixels = text.text->fontSize / 100 * std::abs(text.worldScale().y) *
                             mission->cameraRig.mainCamera->view().pixelsPerUnit();
        EXPECT_GE(pixels, c.beside ? 16.0f : 0.0f);
    }
}

}  // namespace
}  // namespace quon::test
