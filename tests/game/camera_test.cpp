// The mission camera: the glide to the hero's row, the one-row board, and dragging with its
// bounds and coasting.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/render_list.hpp"
#include "entities/droid_move.hpp"
#include "screens/game.hpp"
#include "input_fixture.hpp"

namespace quon::test {
namespace {

// Missions are started on boards of chosen size, the hero is moved or the board dragged, and
// simulated time passes until the camera rests. Its world height is then compared with the follow
// formula or with the rig's scroll bounds. Two tests also project the edge of the first or last
// row to the screen and compare it with the canvas items drawn there. World y grows upward and
// screen y downward, so a camera going down the board has a falling y.
class CameraTest : public InputTest {
protected:
    float CameraY() const { return mission->cameraRig.mainCamera->object().position().y; }
    // The full height of the view in world units, worked out on each call so that it fits the
    // current screen.
    float H2() const { return 2 * mission->CameraHalfHeight(); }
    // Where the follow rule puts the camera for a downward shift of `down`.
    float Below(float down) const { return mission->cameraRig.initialCameraPos.y - down; }
    // A vertical drag from the middle of the board.
    void DragBy(float pixelsPerFrame, int frames) { Drag(Cell(3, mission->yLen / 2), {0, pixelsPerFrame}, frames); }
};

TEST_F(CameraTest, GlidesToTheFollowPositionOfTheHerosRow) {
    struct Case {
        const char* name;
        std::int32_t row;
        // Gives the expected downward shift from the view height and half the rows on screen. The
        // lambdas capture nothing, so they convert to a plain function pointer.
        float (*down)(float h2, float half);
    };
    // A middle row shifts the camera by 1.32 * (row + 1 - half): row 10 with half = 5 gives 1.32 *
    // 6 = 7.92 down. Row 0 has a negative shift, so the camera ends above its start: a view 12
    // units high puts it 1 unit up.
    const Case cases[] = {
        {"row 0 sits above the start", 0, [](float h2, float) { return -h2 / 12; }},
        {"row 1 in the top half-screen", 1, [](float, float) { return 0.0f; }},
        {"row 4 still in it", 4, [](float, float) { return 0.0f; }},
        {"a middle row", 10, [](float, float half) { return 1.32f * (11 - half); }},
        {"the bottom half-screen", 16, [](float h2, float) { return 20 * 1.32f - h2; }},
    };
    // One mission serves all the cases, so each glide starts from where the previous one ended.
    Start(7, 20, 3, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called directly with a row: the hero stays where he is and only the camera rule is
        // tried.
        mission->ScrollOnMove(c.row);
        Pass(6);
        EXPECT_NEAR(CameraY(), Below(c.down(H2(), mission->cameraRig.cellsOnScreen / 2)), 1e-4);
        // The move component turns itself off at the end of a glide; if it were still on, the
        // position just read could be one in passing.
        EXPECT_FALSE(mission->cameraRig.cameraMove->enabled()) << "the glide has ended";
    }
}

// On a phone the turn count, hint and restart lie over the board's foot: with the hero on the
// last rows, or the board dragged to its end, they cover no cell of the last row.
TEST_F(CameraTest, AtTheFootTheControlsCoverNoCellOfTheLastRow) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        std::int32_t columns, rows;
        bool drag;
    };
    const Case cases[] = {
        {"a phone, the hero on the last row", {720, 1280}, 7, 20, false},
        {"a phone, dragged to the end", {720, 1280}, 7, 20, true},
        {"a wider phone, a board shorter than the view", {800, 1280}, 7, 9, false},
        {"a tall phone, five columns", {1080, 2340}, 5, 20, false},
        {"a tall phone, dragged to the end", {1080, 2340}, 5, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Start, so the mission begins on a screen of this size.
        game->engine().SetScreen(c.screen);
        Start(c.columns, c.rows, 0, c.rows - 1);
        Pass(6);
        if (c.drag) {
            // 60 frames of 40 pixels make 2400, more than the tallest screen here (2340).
            DragBy(-40, 60);
            Pass(2);
            // The check on the controls means something only with the camera at its lowest, so the
            // case stops if the drag fell short.
            ASSERT_FLOAT_EQ(CameraY(), mission->cameraRig.scrollDownBound);
        }
        const engine::Rect view = game->engine().viewport();
        const engine::Vec3 cell = mission->boardView.tiles(0, c.rows - 1)->position();
        // The tile's position is its middle; half a cell lower in the world is its foot, then
        // turned into a screen y.
        const float lastFoot = mission->cameraRig.mainCamera->WorldToScreen(cell - engine::Vec3{0, mission->yScale / 2, 0}).y;
        int controls = 0;
        for (const engine::CanvasDrawItem& item : engine::CollectCanvasDrawList(game->engine())) {
            const engine::Rect& r = item.screenRect;
            if (r.y < view.y + view.height / 2) continue;  // the upper half's counters
            // Items wholly left or right of the view cannot cover a cell.
            if (r.x >= view.x + view.width || r.x + r.width <= view.x) continue;
            ++controls;
            // Half a pixel of slack: with the last row's foot at 1000, a control starting at 999.5
            // passes and one at 999 fails.
            EXPECT_GE(r.y + 0.5f, lastFoot) << item.object->name();
        }
        // Guards against a pass in which every item was skipped.
        EXPECT_GT(controls, 0);
    }
}

TEST_F(CameraTest, FollowsTheHeroAfterASteps) {
    Start(7, 20, 3, 10);
    Pass(3);
    Moves("down down");
    // Two steps down from row 10 end on row 12, and the formula takes the row plus one, hence 13.
    EXPECT_NEAR(CameraY(), Below(1.32f * (13 - mission->cameraRig.cellsOnScreen / 2)), 1e-4);
}

TEST_F(CameraTest, OneRowBoardGlidesOnceToItsRowAndNeverFollows) {
    Start(7, 1, 0, 0);
    Pass(3);
    // The middle-row formula for row 0 with -0.8 added: with half = 5 the shift is 1.32 * -4.8 =
    // -6.336, which puts the camera above its start.
    const float fixed = Below(1.32f * (-0.8f + 1 - mission->cameraRig.cellsOnScreen / 2));
    EXPECT_NEAR(CameraY(), fixed, 1e-4);
    Moves("right right");
    // Shows that the hero did walk, so the unchanged camera below is not just a move that was
    // refused.
    EXPECT_EQ(Hero(), std::make_pair(2, 0));
    EXPECT_NEAR(CameraY(), fixed, 1e-4);
}

TEST_F(CameraTest, DraggingStopsAtTheScrollBounds) {
    struct Case {
        const char* name;
        float pixelsPerFrame;  // screen y grows downward
        // A pointer to the member, read only after the drag, because each case starts a new
        // mission whose bounds depend on its board.
        float CameraRig::*bound;
        std::int32_t rows = 20;
    };
    const Case cases[] = {
        {"dragging up takes the camera down", -40, &CameraRig::scrollDownBound},
        {"dragging down takes it up", 40, &CameraRig::scrollUpBound},
        {"the shortest board that drags, dragged up", -40, &CameraRig::scrollDownBound, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(7, c.rows, 3, c.rows / 2);
        Pass(3);
        DragBy(c.pixelsPerFrame, 60);
        Pass(2);  // and the coasting slide
        EXPECT_FLOAT_EQ(CameraY(), mission->cameraRig.*c.bound);
        // A drag must not be taken for a tap on a cell, which would spend a turn.
        EXPECT_EQ(Turns(), 0);
    }
}

TEST_F(CameraTest, AtTheTopOfTheScrollRangeTheCountersCoverNoCellOfRow0) {
    struct Case {
        const char* name;
        engine::Vec2 screen;
        std::int32_t columns;
    };
    const Case cases[] = {
        {"a phone, seven columns", {720, 1280}, 7},
        {"a wide window, seven columns", {1280, 720}, 7},
        {"a tall phone, five columns", {1080, 2340}, 5},
        {"a desktop, nine columns", {1920, 1080}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->engine().SetScreen(c.screen);
        // The hero starts on row 10, so the drag has to bring the camera up to the bound from
        // further down the board.
        Start(c.columns, 20, 0, 10);
        Pass(3);
        DragBy(40, 60);
        Pass(2);
        ASSERT_FLOAT_EQ(CameraY(), mission->cameraRig.scrollUpBound);
        const engine::Rect view = game->engine().viewport();
        const engine::Vec3 cell = mission->boardView.tiles(0, 0)->position();
        const float row0Top = mission->cameraRig.mainCamera->WorldToScreen(cell + engine::Vec3{0, mission->yScale / 2, 0}).y;
        EXPECT_GE(row0Top, view.y) << "row 0 is in the view";
        int counters = 0;
        for (const engine::CanvasDrawItem& item : engine::CollectCanvasDrawList(game->engine())) {
            const engine::Rect& r = item.screenRect;
            if (r.y + r.height > view.y + view.height / 2) continue;  // the lower half's controls
            // Counted before the test for items beside the board: in a wide window the counters
            // may all stand there, and the final check still needs to see them.
            ++counters;
            if (r.x >= view.x + view.width || r.x + r.width <= view.x) continue;  // beside the board
            EXPECT_LE(r.y + r.height, row0Top) << item.object->name();
        }
        EXPECT_GT(counters, 0);
    }
}

TEST_F(CameraTest, NoDragOnShortBoardsNorFromAShortStillPress) {
    struct Case {
        const char* name;
        std::int32_t rows;
        float pixelsPerFrame;
        int frames;
    };
    // Up to ten rows a seven-column board fits in the view with its margins: nothing to drag.
    const Case cases[] = {
        {"a board of three rows", 3, -40, 30},
        {"a board of six rows, dragged up", 6, -40, 30},
        {"a board of six rows, dragged down", 6, 40, 30},
        {"a board of ten rows, dragged up", 10, -40, 30},
        {"a board of ten rows, flicked down", 10, 20, 3},
        {"a short press moving 5 pixels", 20, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 exists on the shortest board here, so the same start serves every case.
        Start(7, c.rows, 3, 1);
        Pass(3);
        // Read after the opening glide has had its time, so any later change comes from the drag.
        const float before = CameraY();
        DragBy(c.pixelsPerFrame, c.frames);
        EXPECT_FALSE(mission->cameraRig.Coasting());
        Pass(1);
        // Exact equality, a second after the release: the camera may not shift even slightly, nor
        // slide late.
        EXPECT_EQ(CameraY(), before);
    }
}

TEST_F(CameraTest, AFlickCoastsAfterTheRelease) {
    Start(7, 20, 3, 10);
    Pass(3);
    // The same speed and length that leave a ten-row board still, in the other direction; on
    // twenty rows it must coast.
    DragBy(-20, 3);
    ASSERT_TRUE(mission->cameraRig.Coasting());
    const float released = CameraY();
    Pass(0.2);
    const float coasted = CameraY();
    EXPECT_LT(coasted, released) << "still sliding down";
    // Together with the 0.2 s above, the slide has 1.7 s to die out.
    Pass(1.5);
    EXPECT_FALSE(mission->cameraRig.Coasting());
    const float rest = CameraY();
    Pass(0.5);
    EXPECT_EQ(CameraY(), rest);
}

TEST_F(CameraTest, OnAPhoneTheFirstFingerDrags) {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = QUON_SOURCE_DIR "/content";
    options.engine.platform = engine::Platform::Android;
    // Replaces the fixture's game with one for Android, so the mission has to be started after
    // this line.
    game = Game::Load(std::move(options), errors);
    Start(7, 20, 3, 10);
    Pass(3);
    const float before = CameraY();
    engine::Vec2 at = Cell(3, 10);
    Push(engine::InputEvent::TouchDown(1, at, Now()));
    Pass(kFrame);
    // Six steps of 20 pixels, one frame each, so the camera is seen following the finger before it
    // lifts.
    for (int i = 0; i < 6; ++i) {
        at = at + engine::Vec2{0, -20};
        Push(engine::InputEvent::TouchMove(1, at, Now()));
        Pass(kFrame);
    }
    const float dragged = CameraY();
    EXPECT_LT(dragged, before) << "dragging up takes the camera down";
    at = at + engine::Vec2{0, -20};
    Push(engine::InputEvent::TouchMove(1, at, Now()));
    // The last move and the release arrive in the same frame, and the drag must still turn into a
    // coast.
    Push(engine::InputEvent::TouchUp(1, at, Now()));
    Pass(kFrame);
    EXPECT_TRUE(mission->cameraRig.Coasting());
    Pass(2);
    EXPECT_LT(CameraY(), dragged);
    // Coasting stays inside the same lower bound as dragging.
    EXPECT_GE(CameraY(), mission->cameraRig.scrollDownBound);
    EXPECT_EQ(Turns(), 0);
}

}  // namespace
}  // namespace quon::test
