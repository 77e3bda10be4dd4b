/*
 * Exercises the canvas UI and the camera through a real Engine without a window. The UI tests
 * build widgets under one canvas, queue pointer events and run frames, then look at hit tests,
 * callbacks and draw lists. Widget rectangles count y upwards from the bottom, while pointer and
 * screen positions count it downwards from the top, so many expected numbers depend on which of
 * the two is asked for.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/render_list.hpp"

using namespace quon::engine;

namespace {

// A 720x1280 canvas on a 720x1280 screen: canvas units are pixels with y flipped.
struct Ui : ::testing::Test {
    // The order of these three members matters: the canvas object is created in the engine, and
    // the canvas is added to that object.
    Engine e;
    SceneObject& canvasObject = e.CreateObject("canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    // Places a widget by anchor, given as a fraction of its parent, and an offset from there.
    // Siblings are stacked in the order they are added, the last on top.
    SceneObject& Widget(SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
        SceneObject& w = parent.AddChild(name);
        w.rect = RectTransform::At(anchor, size, pos);
        return w;
    }
    // Two frames are needed because a press and its release arrive on successive frames.
    void Tap(Vec2 at) {
        e.inputQueue().Tap(at);
        e.Frame(0.1);
        e.Frame(0.1);
    }
};

}  // namespace

TEST_F(Ui, RectsResolveFromAnchorsPivotAndScaleWithTheViewport) {
    // The anchor is the top right corner, (720, 1280). The offset puts the centre at (620, 1245),
    // and half the size of 100 by 50 less gives the lower left corner (570, 1220). On screen the
    // top edge is 1280 - 1220 - 50 = 10.
    SceneObject& corner = Widget(canvasObject, "corner", {1, 1}, {100, 50}, {-100, -35});
    EXPECT_EQ(canvas.WidgetRect(corner), (Rect{570, 1220, 100, 50}));
    EXPECT_EQ(canvas.ScreenRect(corner), (Rect{570, 10, 100, 50}));
    SceneObject& full = canvasObject.AddChild("full");
    full.rect = RectTransform::Stretch();
    EXPECT_EQ(canvas.WidgetRect(full), (Rect{0, 0, 720, 1280}));

    e.SetScreen({1440, 2560});  // twice the reference: the same layout, twice the pixels
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
    EXPECT_EQ(canvas.ScreenRect(corner), (Rect{1140, 20, 200, 100}));
    e.SetScreen({2000, 1280}, Rect{640, 0, 720, 1280});  // a viewport inside a wide window
    // The scale is back to 1 and the viewport starts at 640, so x is 640 + 570 = 1210.
    EXPECT_EQ(canvas.ScreenRect(corner), (Rect{1210, 10, 100, 50}));
}

TEST_F(Ui, HitTestTakesTheTopmostSiblingAndSkipsInertOrInactiveWidgets) {
    SceneObject& under = Widget(canvasObject, "under", {0.5f, 0.5f}, {200, 200});
    under.AddComponent<Button>();
    SceneObject& over = Widget(canvasObject, "over", {0.5f, 0.5f}, {100, 100});
    over.AddComponent<Button>();
    // The topmost and largest widget, yet clicks pass through it: it has a text but nothing that
    // takes input.
    SceneObject& label = Widget(canvasObject, "label", {0.5f, 0.5f}, {400, 400});
    label.text = TextLook{"not a target"};
    // The edge point lies 80 from the centre, outside "over", which reaches 50, and inside
    // "under", which reaches 100.
    const Vec2 centre{360, 640}, edge{360 + 80, 640};
    EXPECT_EQ(canvas.HitTest(centre), &over);
    EXPECT_EQ(canvas.HitTest(edge), &under);
    EXPECT_EQ(canvas.HitTest({10, 10}), nullptr);
    // The first sibling is drawn and hit last, so "under" now wins at the centre.
    over.SetAsFirstSibling();
    EXPECT_EQ(canvas.HitTest(centre), &under);
    under.SetActive(false);
    EXPECT_EQ(canvas.HitTest(centre), &over);
    // The flag alone turns the label into a target, and as the last sibling it covers both
    // buttons.
    label.rect->raycastTarget = true;
    EXPECT_EQ(canvas.HitTest(centre), &label);
}

TEST_F(Ui, ButtonClicksOnReleaseOverItAndReportsPointerOverUi) {
    SceneObject& b = Widget(canvasObject, "b", {0.5f, 0.5f}, {100, 100});
    b.sprite = SpriteLook{"btn_skip"};
    Button& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    e.inputQueue().Push(InputEvent::PointerDown({360, 640}));
    e.Frame(0.1);
    EXPECT_TRUE(button.pressed());
    EXPECT_TRUE(e.ui().pointerOverUi());
    auto drawn = CollectCanvasDrawList(e);
    ASSERT_EQ(drawn.size(), 1u);
    // The draw list shows the pressed look while the button is held, before any click has fired.
    EXPECT_EQ(drawn[0].tint, button.pressedTint);
    e.inputQueue().Push(InputEvent::PointerUp({360, 640}));
    e.Frame(0.1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());

    // Released elsewhere: no click. Not interactable: no click.
    e.inputQueue().Push(InputEvent::PointerDown({360, 640}));
    // Both events are queued at once, but the release is handled a frame later, hence the two
    // frames.
    e.inputQueue().Push(InputEvent::PointerUp({50, 50}));
    e.Frame(0.1);
    e.Frame(0.1);
    button.interactable = false;
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);

    // A tap on an empty spot clears the flag that the earlier presses on the button had set.
    Tap({50, 50});
    EXPECT_FALSE(e.ui().pointerOverUi());
}

// Records the callbacks as text, so their order is checked along with their number.
TEST_F(Ui, DragEventsAndClickOnAnyWidget) {
    SceneObject& w = Widget(canvasObject, "panel", {0.5f, 0.5f}, {400, 400});
    auto& ev = w.AddComponent<PointerEvents>();
    std::string log;
    ev.onPointerDown.AddListener([&](const PointerEventData&) { log += "down "; });
    ev.onBeginDrag.AddListener([&](const PointerEventData&) { log += "begin "; });
    ev.onDrag.AddListener([&](const PointerEventData& d) { log += "drag" + std::to_string(int(d.delta.y)) + " "; });
    ev.onEndDrag.AddListener([&](const PointerEventData&) { log += "end "; });
    ev.onPointerUp.AddListener([&](const PointerEventData&) { log += "up "; });
    ev.onClick.AddListener([&](const PointerEventData&) { log += "click "; });

    Tap({360, 640});
    EXPECT_EQ(log, "down up click ");
    log.clear();
    InputQueue& q = e.inputQueue();
    q.Push(InputEvent::PointerDown({360, 640}));
    e.Frame(0.1);
    q.Push(InputEvent::PointerMove({360, 645}));  // within the threshold
    e.Frame(0.1);
    // Now 30 from the press, past the threshold: the drag begins, but no drag step is reported for
    // this move.
    q.Push(InputEvent::PointerMove({360, 670}));
    e.Frame(0.1);
    q.Push(InputEvent::PointerMove({360, 680}));
    e.Frame(0.1);
    q.Push(InputEvent::PointerUp({360, 680}));
    e.Frame(0.1);
    // The one drag step is 680 - 670 = 10. The pointer goes up before the drag ends, and a press
    // that became a drag gives no click.
    EXPECT_EQ(log, "down begin drag10 up end ");
}

TEST_F(Ui, SliderFollowsThePointerAndNotifiesChanges) {
    SceneObject& s = Widget(canvasObject, "slider", {0.5f, 0.5f}, {200, 40});
    Slider& slider = s.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 2;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    InputQueue& q = e.inputQueue();
    // The slider spans x 260 to 460, so 310 is 50 / 200 = 0.25 along, which is 0.5 on the range 0
    // to 2.
    q.Push(InputEvent::PointerDown({310, 640}));  // a quarter along
    e.Frame(0.1);
    q.Push(InputEvent::PointerMove({900, 640}));  // past the end: clamped
    e.Frame(0.1);
    q.Push(InputEvent::PointerUp({900, 640}));
    e.Frame(0.1);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 2.f}));
    slider.SetValueWithoutNotify(1);
    // The value is already 1, so setting it again notifies no one and the list keeps its two
    // entries.
    slider.SetValue(1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
}

// orthographicSize is half the visible height: 16 units over 1920 pixels make 120 pixels per unit.
// The camera's own position lands in the middle of the screen, and y = 3 + 8 = 11 on its top edge.
TEST(Camera, WorldAndScreenConvertThroughTheViewport) {
    Engine e({.screenSize = {1080, 1920}});
    SceneObject& cam = e.CreateObject("camera");
    cam.SetLocalPosition({2, 3, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 8;
    EXPECT_EQ(e.mainCamera(), &camera);
    EXPECT_FLOAT_EQ(camera.aspect(), 9.f / 16.f);
    EXPECT_EQ(camera.WorldToScreen({2, 3, 0}), (Vec2{540, 960}));
    EXPECT_EQ(camera.WorldToScreen({2, 11, 0}), (Vec2{540, 0}));  // top edge
    const Vec3 back = camera.ScreenToWorld(camera.WorldToScreen({-1.5f, 7.25f, 0}));
    EXPECT_NEAR(back.x, -1.5f, 1e-4);
    EXPECT_NEAR(back.y, 7.25f, 1e-4);
    cam.SetActive(false);
    // An inactive camera does not count as the main one, so callers have to expect null.
    EXPECT_EQ(e.mainCamera(), nullptr);
    // A 9:16 area 1000 high is 562.5 wide, and half of the remaining 437.5 is the left margin of
    // 218.75.
    EXPECT_EQ(FitViewport({1000, 1000}), (Rect{218.75f, 0, 562.5f, 1000}));
}
