// The menu screens' common parts: the letterboxed canvas, which controls a press reaches, and
// the flow's tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "screens/headless_flow.hpp"
#include "screens/screen_kit.hpp"

namespace quon {
namespace {

using engine::RectTransform;
using engine::Vec2;

// Builds small engines without any game behind them and checks what the menu screens stand on. The
// canvas and control tests run frames first, then read the layout or feed a tap through the input
// queue. The token test needs no engine, since it passes strings to the parser and looks at the
// tokens or the error that come back.
TEST(ScreenCanvas, KeepsItsShapeInAnyWindow) {
    struct Case { Vec2 window; float scale; Vec2 bottomLeft; };
    // The scale is the smaller of width / 1920 and height / 1080, and the space left over is split
    // evenly between both sides. For 720x1280 that is 0.375, so the canvas is 405 high with 437.5
    // above it, and its bottom edge lies at 437.5 + 405 = 842.5, as screen y grows downwards.
    const std::vector<Case> cases{
        {{1920, 1080}, 1, {0, 1080}},
        {{1280, 720}, 2.0f / 3, {0, 720}},
        {{1920, 1200}, 1, {0, 1140}},   // bars above and below
        {{720, 1280}, 0.375f, {0, 842.5f}},  // a portrait window: a band in the middle
        {{2560, 1080}, 1, {320, 1080}},  // bars beside it
    };
    for (const Case& c : cases) {
        engine::Engine engine({.screenSize = c.window});
        engine::SceneObject& canvasObject = screens::ScreenCanvas(engine.root());
        engine.Frame(engine::Engine::kHeadlessDt);
        const auto& canvas = *canvasObject.GetComponent<engine::Canvas>();
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale) << c.window.x << "x" << c.window.y;
        EXPECT_FLOAT_EQ(canvas.canvasRect().width, 1920);
        EXPECT_FLOAT_EQ(canvas.canvasRect().height, 1080);
        const Vec2 corner = canvas.CanvasToScreen({0, 0});
        EXPECT_NEAR(corner.x, c.bottomLeft.x, 0.01) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(corner.y, c.bottomLeft.y, 0.01) << c.window.x << "x" << c.window.y;
    }
}

std::vector<std::string> Names(engine::Engine& engine) {
    std::vector<std::string> names;
    // The names keep the order of ShownControls, and the callers compare whole vectors, so the
    // order is checked too.
    for (const auto& control : screens::ShownControls(engine)) names.push_back(control.name);
    return names;
}

TEST(ShownControls, AreTheOnesAPressWouldReach) {
    engine::Engine engine({.screenSize = {1280, 720}});
    engine::SceneObject& canvas = screens::ScreenCanvas(engine.root());
    int presses = 0;
    screens::MakeControl(screens::Widget(canvas, "left", RectTransform::At({0.25f, 0.5f}, {200, 100})), "left",
                         [&] { ++presses; });
    screens::MakeControl(screens::Widget(canvas, "right", RectTransform::At({0.75f, 0.5f}, {200, 100})), "right",
                         [] {}).interactable = false;
    engine::SceneObject& shade = screens::AddShade(canvas);
    engine.Frame(engine::Engine::kHeadlessDt);
    EXPECT_EQ(Names(engine), (std::vector<std::string>{"left", "right"}));
    // A disabled control is still listed and merely marked, as it still takes up its place on the
    // screen.
    EXPECT_FALSE(screens::ShownControls(engine)[1].enabled);

    engine.inputQueue().Tap(screens::ShownControls(engine)[0].centre, engine.clock().realTime());
    for (int i = 0; i < 3; ++i) engine.Frame(engine::Engine::kHeadlessDt);
    EXPECT_EQ(presses, 1);

    // A dialog over the left control hides it; a closing shade hides everything.
    engine::SceneObject& dialog = screens::Widget(canvas, "dialog", RectTransform::At({0.25f, 0.5f}, {400, 300}));
    // The dialog shares the left control's anchor and is larger, 400x300 over 200x100, so it
    // covers it whole. Being a raycast target is what makes it stop the press.
    dialog.rect->raycastTarget = true;
    // The dialog was added after the shade, so the shade has to be moved back on top before it can
    // cover everything.
    shade.SetAsLastSibling();
    EXPECT_EQ(Names(engine), (std::vector<std::string>{"right"}));
    screens::CloseShade(&shade);
    EXPECT_TRUE(Names(engine).empty());
}

TEST(FlowTokens, ReadScreenTokensBesideMissionTokens) {
    std::string error;
    const auto tokens = ParseFlowTokens("press:room 2.3 drag:slot0>building key:C right wait:1", error);
    ASSERT_FALSE(tokens) << "a name with a space is two tokens: it is written room_2.3";
    const auto good = ParseFlowTokens("press:craft drag:slot0>building key:I right wait:1", error);
    ASSERT_TRUE(good) << error;
    ASSERT_EQ(good->size(), 5u);
    EXPECT_EQ((*good)[0].control, "craft");
    EXPECT_EQ((*good)[1].control, "slot0");
    EXPECT_EQ((*good)[1].target, "building");
    EXPECT_EQ((*good)[2].key, engine::Key::I);
    EXPECT_EQ((*good)[3].kind, FlowToken::Kind::move);
    EXPECT_EQ((*good)[4].move.kind, MoveToken::Kind::wait);

    for (const char* bad : {"drag:a", "drag:>b", "drag:a>", "key:Q", "press:", "jump"}) {
        EXPECT_FALSE(ParseFlowTokens(bad, error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quon
