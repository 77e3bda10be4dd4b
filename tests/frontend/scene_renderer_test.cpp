// Draws small scenes with the software renderer into a surface and reads pixels back.
#include "frontend/scene_renderer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/sprite_draw.hpp"

namespace quon::frontend {
namespace {

using engine::Color;
using engine::Vec3;

// 100 x 100 SVG px: one world unit, and 100 screen px with the test camera.
const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="100" height="100" fill="%s"/></svg>)";
// Its two halves differ in colour, so a mirror or a quarter turn shows in a single pixel, which a
// square of one colour could not give.
const char* kSplit =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
    R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)";

// Channels are ints rather than bytes so that a failed comparison prints them as numbers and not
// as characters.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// It has to stand in the same namespace as Rgb: the test library finds it through the argument's
// type when it prints a mismatch.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};
// Taken from the renderer's own constant, so these tests follow when the view's background colour
// is changed.
constexpr Rgb kBackground{kViewBackground.r, kViewBackground.g, kViewBackground.b};

// Owns one drawing stack per case: a surface in memory, a software renderer over it, the caches,
// the scene renderer and an engine to fill with objects. Cases call Open first, add objects, then
// read pixels with At.
class SceneRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // ctest runs every case as its own process, in parallel: one folder each, or a case can
        // read a sprite another is still writing.
        dir_ = std::filesystem::temp_directory_path() /
               ("quon_frontend_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        auto write = [](const std::string& name, const std::string& text) {
            // The stream is a temporary, so the file is flushed and closed by the end of this
            // statement and complete before any sprite is loaded from it.
            std::ofstream(dir_ / (name + ".svg")) << text;
        };
        auto square = [](const char* colour) {
            char buffer[512];
            // kSquare is used as a format string: it must keep exactly one %s and no other percent
            // sign, and its text with the colour must fit the 512 bytes or the SVG is cut short.
            std::snprintf(buffer, sizeof buffer, kSquare, colour);
            return std::string(buffer);
        };
        write("red", square("#ff0000"));
        write("blue", square("#0000ff"));
        write("white", square("#ffffff"));
        write("split", kSplit);
        // At 5% opacity one layer moves a pixel only slightly towards white, so a stack of them
        // has to be deep before it hides what is below.
        write("veil", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                      R"(<rect x="0" y="0" width="100" height="100" fill="#ffffff" fill-opacity="0.05"/></svg>)");
        // One opaque colour over the whole picture and only 16 px wide: the case where stretching
        // cannot change what is seen.
        write("flat", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
                      R"(<rect x="0" y="0" width="16" height="16" fill="#05070c"/></svg>)");
        // Has partly transparent pixels from the gradient and wholly transparent corners outside
        // the circle, so blending matters everywhere. The last piece needs its own raw string
        // delimiter because the fill's closing bracket and quote would end a plain one.
        write("soft", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                      R"(<defs><linearGradient id="g"><stop offset="0" stop-color="#ff8000"/>)"
                      R"(<stop offset="1" stop-color="#0080ff" stop-opacity="0.3"/></linearGradient></defs>)"
                      R"svg(<circle cx="50" cy="50" r="45" fill="url(#g)"/></svg>)svg");
        TTF_Init();
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    // Builds the stack from the bottom up, since each part is made from the one before it. A
    // second call starts with empty sprite and text caches but keeps the engine, so objects from
    // before stay and one more camera is added.
    void Open(int w, int h) {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        sprites_ = std::make_unique<SpriteCache>(renderer_.get(), dir_);
        text_ = std::make_unique<TextCache>(renderer_.get(), LocateFont("").value_or(""));
        scene_ = std::make_unique<SceneRenderer>(renderer_.get(), *sprites_, *text_, motion_);
        engine_.SetScreen({static_cast<float>(w), static_cast<float>(h)});
        auto& camera = engine_.CreateObject("camera").AddComponent<engine::Camera>();
        // The size is half the view's height in world units: for h = 640 it is 3.2, so 6.4 units
        // fill 640 px. With the camera at the origin, world (0, 0) lands on pixel (180, 320) of a
        // 360 x 640 surface.
        camera.orthographicSize = static_cast<float>(h) / 200;  // 100 px per unit
        engine_.Frame(engine::Engine::kHeadlessDt);
    }

    // The object and its picture share the name, and several objects may have the same one.
    // Objects of equal order and depth stack in the order of these calls. The engine owns the
    // result.
    engine::SceneObject& Sprite(const std::string& name, Vec3 at, int order = 0) {
        auto& o = engine_.CreateObject(name);
        o.SetLocalPosition(at);
        o.sprite = engine::SpriteLook{};
        o.sprite->name = name;
        o.sprite->sortingOrder = order;
        return o;
    }

    // Draws a complete new frame on each call, then reads one pixel of it. Tests that need many
    // pixels of one frame call it once, ignore the result and read the surface themselves.
    Rgb At(int x, int y) {
        SDL_RenderClear(renderer_.get());
        scene_->Draw(engine_, 1.0f / 60);
        // The renderer may hold its commands back in a queue; presenting runs them, so the surface
        // has the finished frame before it is read.
        SDL_RenderPresent(renderer_.get());
        // The pitch counts bytes, so the row is found with a byte pointer and only then indexed as
        // 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        return {r, g, b};
    }

    // Static because the suite's set-up and tear-down are static and share the folder between the
    // cases of one process.
    static inline std::filesystem::path dir_;
    // The order of these members matters: they are destroyed from the last to the first, so the
    // scene renderer goes before the caches it refers to, the caches before the renderer their
    // textures belong to, and that before its surface.
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
    MotionLibrary motion_;
    std::unique_ptr<SceneRenderer> scene_;
    engine::Engine engine_;
};

struct StackCase {
    const char* what;
    int red_order;
    float red_z;
    int blue_order;
    float blue_z;
    Rgb top;
};

// Red is created before blue in each round, which is why blue is expected where order and depth
// are equal.
TEST_F(SceneRendererTest, SortingOrderThenDepthThenTreeOrderDecideWhatIsOnTop) {
    const StackCase cases[] = {
        {"higher sorting order wins over nearer depth", 1, 5, 0, -5, kRed},
        {"same order: nearer (smaller z) on top", 0, -1, 0, 0, kRed},
        {"same order and depth: the later object on top", 0, 0, 0, 0, kBlue},
    };
    Open(360, 640);
    for (const auto& c : cases) {
        auto& red = Sprite("red", {0, 0, c.red_z}, c.red_order);
        auto& blue = Sprite("blue", {0, 0, c.blue_z}, c.blue_order);
        EXPECT_EQ(At(180, 320), c.top) << c.what;
        // The engine keeps objects from earlier rounds, so the pair is switched off or it would
        // take part in the next round's stacking.
        red.SetActive(false);
        blue.SetActive(false);
    }
}

TEST_F(SceneRendererTest, TintVisibilityAndParentActivity) {
    Open(360, 640);
    auto& parent = engine_.CreateObject("parent");
    auto& white = Sprite("white", {0, 0, 0});
    white.SetParent(parent);
    // A tint multiplies the picture's colour, so white times (0, 1, 0) gives pure green.
    white.sprite->tint = Color{0, 1, 0, 1};
    EXPECT_EQ(At(180, 320), kGreen);
    white.sprite->visible = false;
    EXPECT_EQ(At(180, 320), kBackground);
    white.sprite->visible = true;
    // The child itself stays active and visible here; being under an inactive parent is enough to
    // hide it.
    parent.SetActive(false);
    EXPECT_EQ(At(180, 320), kBackground);
}

TEST_F(SceneRendererTest, ParentsMoveAndScaleTheirChildren) {
    Open(360, 640);
    auto& parent = engine_.CreateObject("parent");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalScale({0.5f, 0.5f, 1});
    auto& child = Sprite("red", {0, 0, 0});
    // With false the child keeps its own local scale of 1, so the parent's 0.5 halves it. Its
    // local x of 1 then becomes 1 + 1 * 0.5 = 1.5 in the world, which is screen x 180 + 150 = 330.
    child.SetParent(parent, false);
    child.SetLocalPosition({1, 0, 0});
    // World (1.5, 0), half a unit wide: screen x 305..355.
    EXPECT_EQ(At(330, 320), kRed);
    // Without the parent's scale the square would be 100 px wide, from 280 to 380, and would cover
    // this point.
    EXPECT_EQ(At(300, 320), kBackground);
    EXPECT_EQ(At(180, 320), kBackground);
}

// Points are 40 px from the centre at (180, 320), well inside one half of the 100 px picture and
// away from the line between the colours.
struct PoseCase {
    const char* what;
    float scale_x;
    bool flip_x;
    float rotation;
    int x, y;  // a point inside the sprite
    Rgb colour;
};

TEST_F(SceneRendererTest, MirrorsAndRotations) {
    const PoseCase cases[] = {
        {"as drawn: red on the left", 1, false, 0, 140, 320, kRed},
        {"negative x scale mirrors", -1, false, 0, 140, 320, kBlue},
        {"flipX mirrors", 1, true, 0, 140, 320, kBlue},
        {"mirror twice is as drawn", -1, true, 0, 140, 320, kRed},
        {"quarter turn counter-clockwise puts the left half at the bottom", 1, false, 90, 180, 360, kRed},
        {"and the right half at the top", 1, false, 90, 180, 280, kBlue},
    };
    Open(360, 640);
    auto& split = Sprite("split", {0, 0, 0});
    for (const auto& c : cases) {
        // One object serves all cases, so scale, flip and rotation are all set each time and
        // nothing is left over from the case before.
        split.SetLocalScale({c.scale_x, 1, 1});
        split.sprite->flipX = c.flip_x;
        split.SetLocalRotation(c.rotation);
        EXPECT_EQ(At(c.x, c.y), c.colour) << c.what;
    }
}

TEST_F(SceneRendererTest, WorldIsClippedToThePortraitViewAndTheRestIsBackdrop) {
    Open(640, 360);  // view: 202.5 x 360 in the middle
    auto& big = Sprite("red", {0, 0, 0});
    // Twenty units are 3600 px here, far wider than the window, so only clipping can keep red out
    // of the sides.
    big.SetLocalScale({20, 20, 1});
    EXPECT_EQ(At(320, 180), kRed);
    const Rgb side = At(10, 5);
    // The backdrop's exact colour is left open: it only has to differ from both the clipped sprite
    // and the view's own background.
    EXPECT_NE(side, kRed);
    EXPECT_NE(side, kBackground);
}

struct ReachCase {
    const char* what;
    float x;         // world units right of the view's middle; the view is 1.8 units either side
    float rotation;  // degrees
    bool drawn;
};

// What reaches into the view is drawn, to its last pixel; what lies wholly outside it is not
// even rasterised, and shows as soon as a scroll brings it in.
TEST_F(SceneRendererTest, OnlyWhatReachesTheViewIsDrawnAndAScrollBringsTheRestIn) {
    // The square reaches 0.5 either side of x, and the view ends at 1.8. At 2.2 its left edge is
    // 1.7, screen x 350, so ten pixels show; at 2.31 it is 1.81, one pixel outside. At 2.4 the
    // upright edge is 1.9, but turned by 45 degrees the corner reaches 2.4 - 0.707 = 1.693, about
    // screen x 349.
    const ReachCase cases[] = {
        {"in the middle", 0, 0, true},
        {"ten pixels of it over the right edge", 2.2f, 0, true},
        {"just past the right edge", 2.31f, 0, false},
        {"past the edge upright, its corner in when turned", 2.4f, 45, true},
        {"far off", 40, 0, false},
    };
    for (const ReachCase& c : cases) {
        Open(360, 640);
        auto& red = Sprite("red", {c.x, 0, 0});
        red.SetLocalRotation(c.rotation);
        const Rgb edge = At(357, 320);
        // Open made a new cache for this case, so the count is 1 only if this sprite was
        // rasterised by the frame just drawn.
        EXPECT_EQ(sprites_->texture_count(), c.drawn ? 1u : 0u) << c.what;
        // The square in the middle spans x 130 to 230 and does not reach the sampled pixel, so
        // that case is judged by the texture count alone.
        if (c.x > 1) {
            EXPECT_EQ(edge, c.drawn ? kRed : kBackground) << c.what;
        }
        // The camera moves onto it: it is drawn where it stands.
        engine_.mainCamera()->object().SetLocalPosition({c.x, 0, 0});
        EXPECT_EQ(At(180, 320), kRed) << c.what;
        // The engine outlives the loop's rounds: the old camera and square must be gone before
        // Open adds the next camera.
        engine_.mainCamera()->object().Destroy();
        red.Destroy();
        engine_.Frame(engine::Engine::kHeadlessDt);
    }
}

// Layer upon layer of one translucent picture across the whole view (the squares of thousands
// of radars) is drawn only as deep as it can still be told apart; what differs is drawn.
TEST_F(SceneRendererTest, DeepStacksOfATranslucentPictureOverTheViewStopWhereNothingMoreShows) {
    Open(360, 640);
    auto veil = [&](const char* name, float scale, int order) {
        auto& o = Sprite(name, {0, 0, 0}, order);
        o.SetLocalScale({scale, scale, 1});
        return &o;
    };
    std::vector<engine::SceneObject*> stack;
    // Three times the cap are stacked and two thirds removed below, which leaves exactly as many
    // layers as the cap.
    for (int i = 0; i < 3 * kMaxViewCovers; ++i) stack.push_back(veil("veil", 20, 10));
    const Rgb deep = At(180, 320);
    EXPECT_NE(deep, kBackground);
    // Only the layers over the cap are dropped: as many layers as the cap show the same.
    for (int i = 0; i < 2 * kMaxViewCovers; ++i) stack[static_cast<std::size_t>(i)]->Destroy();
    engine_.Frame(engine::Engine::kHeadlessDt);
    EXPECT_EQ(At(180, 320), deep);
    // Above them, a layer that does not cover the view, an opaque cover and another picture's
    // layer are each drawn.
    veil("veil", 1, 20);
    // This can only hold while the capped stack is still short of full white; otherwise one more
    // white veil would change nothing.
    EXPECT_NE(At(180, 320), deep) << "a small veil over the stack";
    veil("red", 20, 30);
    EXPECT_EQ(At(180, 320), kRed) << "an opaque cover";
    veil("soft", 20, 40);
    // Half way along its gradient the picture is greyish and about two thirds opaque, so it must
    // shift the pure red below it.
    EXPECT_NE(At(180, 320), kRed) << "another translucent picture";
}

TEST_F(SceneRendererTest, MissingSpriteIsSkipped) {
    Open(360, 640);
    Sprite("no_such_sprite", {0, 0, 0});
    EXPECT_EQ(At(180, 320), kBackground);
}

TEST_F(SceneRendererTest, LinesAndTextAreDrawn) {
    Open(360, 640);
    auto& line = engine_.CreateObject("line");
    line.line = engine::LineLook{};
    line.line->points = {{-1, 0, 0}, {1, 0, 0}};
    line.line->startColor = line.line->endColor = Color{1, 0, 0, 1};
    EXPECT_EQ(At(180, 320), kRed);
    // The rows 20 px either side of the line are scanned, so a hairline left one row off would be
    // noticed too.
    line.line->startWidth = line.line->endWidth = 0;  // hidden, as a droid's aim taken back
    At(0, 0);
    for (int y = 300; y < 340; ++y) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[180], surface_->format, &r, &g, &b);
        EXPECT_EQ((Rgb{r, g, b}), kBackground) << "row " << y;
    }
    line.SetActive(false);

    auto& label = engine_.CreateObject("label");
    label.SetLocalPosition({0, 1, 0});
    label.text = engine::TextLook{};
    label.text->text = "MMMM";
    label.text->fontSize = 60;
    int lit = 0;
    At(0, 0);
    for (int x = 100; x < 260; ++x) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + 220 * surface_->pitch;
        Uint8 r, g, b;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        // Counts pixels that are bright in all three channels, which leaves out the background and
        // the faint edges of glyphs. Only a minimum is asked for, as the font is whichever one is
        // located on the machine.
        lit += r > 200 && g > 200 && b > 200;
    }
    EXPECT_GT(lit, 10);
}

TEST_F(SceneRendererTest, CanvasWidgetsDrawOverTheWorldAtTheirScaledRect) {
    Open(360, 640);
    // The very high sorting order shows that widgets lie over world sprites whatever order those
    // have.
    Sprite("blue", {0, 0, 0}, 1000);
    auto& canvas_object = engine_.CreateObject("canvas");
    auto& canvas = canvas_object.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {720, 1280};  // scaled by 0.5 into the view
    auto& image = canvas_object.AddChild("image");
    image.rect = engine::RectTransform::At({0.5f, 0.5f}, {100, 100});
    image.sprite = engine::SpriteLook{};
    image.sprite->name = "red";
    engine_.Frame(engine::Engine::kHeadlessDt);
    // The image spans x 155 to 205 after scaling: 200 is inside it, while 210 is outside but still
    // on the blue square, which ends at 230.
    EXPECT_EQ(At(180, 320), kRed);
    EXPECT_EQ(At(180 + 20, 320), kRed);
    EXPECT_EQ(At(180 + 30, 320), kBlue);  // 100 reference px are 50 screen px
}

// A small board: still floor (one piece turned), a moving body on it, a still look above the
// body and so drawn with the moving ones.
struct StillBoard {
    engine::SceneObject *floor, *turned, *body, *above;
};

class StillLooksTest : public SceneRendererTest {
protected:
    StillBoard Board() {
        // A braced list is evaluated from left to right, so the objects are created in the order
        // of the fields. Body and above overlap between x 0.1 and 0.8, where a wrong drawing order
        // would show.
        StillBoard b{&Sprite("red", {-1, 0, 0}), &Sprite("split", {0, 1, 0}), &Sprite("blue", {0.3f, 0, 0}, 1),
                     &Sprite("white", {0.6f, 0, 0}, 2)};
        b.turned->SetLocalRotation(90);
        // Half transparent, so the body's blue must come through it and a stale or misplaced body
        // changes the pixels.
        b.above->sprite->tint = Color{1, 1, 1, 0.5f};
        for (engine::SceneObject* o : {b.floor, b.turned, b.above}) o->sprite->still = true;
        return b;
    }

    // Draws one frame and copies the whole surface, because the next draw overwrites it.
    std::vector<Uint32> Pixels() {
        At(0, 0);
        const auto* first = static_cast<const Uint32*>(surface_->pixels);
        return {first, first + surface_->h * surface_->pitch / 4};
    }

    // What shows with the still looks as they are, and with every look drawn as a moving one.
    std::pair<std::vector<Uint32>, std::vector<Uint32>> BothWays(const StillBoard& b) {
        std::vector<Uint32> still = Pixels();
        // Only the flags differ between the two frames. They are set back afterwards, so the board
        // returns to its callers with the same looks still as before.
        for (engine::SceneObject* o : {b.floor, b.turned, b.above}) o->sprite->still = false;
        std::vector<Uint32> moving = Pixels();
        for (engine::SceneObject* o : {b.floor, b.turned, b.above}) o->sprite->still = true;
        return {std::move(still), std::move(moving)};
    }

    engine::SceneObject& CameraObject() { return engine_.mainCamera()->object(); }
};

// Changes add up: each case is applied to the board as the earlier ones left it, so the order of
// the table is part of the test.
struct StillCase {
    const char* what;
    void (*change)(StillBoard&, engine::SceneObject& camera);
    bool redrawn;
};

// The first case counts as a redraw because no picture exists yet. The scroll of 0.013 units is
// 1.3 px, so still looks cannot simply be shifted by whole pixels.
const StillCase kStillCases[] = {
    {"as built", [](StillBoard&, engine::SceneObject&) {}, true},
    {"nothing changed", [](StillBoard&, engine::SceneObject&) {}, false},
    {"a moving look moved", [](StillBoard& b, engine::SceneObject&) { b.body->SetLocalPosition({0.4f, 0.2f, 0}); },
     false},
    {"a still look above it tinted", [](StillBoard& b, engine::SceneObject&) { b.above->sprite->tint.g = 0; },
     false},
    {"a floor piece tinted", [](StillBoard& b, engine::SceneObject&) { b.floor->sprite->tint = Color{0, 1, 0, 1}; },
     true},
    {"the view scrolled by a fraction of a pixel",
     [](StillBoard&, engine::SceneObject& camera) { camera.SetLocalPosition({0.013f, 0.37f, 0}); }, true},
    {"a floor piece hidden", [](StillBoard& b, engine::SceneObject&) { b.floor->SetActive(false); }, true},
};

TEST_F(StillLooksTest, ShowAsTheyWouldMovingAfterEveryChange) {
    Open(360, 640);
    StillBoard board = Board();
    for (const StillCase& c : kStillCases) {
        c.change(board, CameraObject());
        const auto [still, moving] = BothWays(board);
        // Compared inside EXPECT_TRUE so that a failure prints the case's name and not the 230400
        // pixels of both frames.
        EXPECT_TRUE(still == moving) << c.what;
    }
}

TEST_F(StillLooksTest, AreDrawnAnewOnlyWhenTheyOrTheViewChange) {
    Open(360, 640);
    StillBoard board = Board();
    for (const StillCase& c : kStillCases) {
        // The count only grows, so the difference from before the change tells how many redraws
        // this one frame caused.
        const int before = scene_->stillRedraws();
        c.change(board, CameraObject());
        At(0, 0);
        EXPECT_EQ(scene_->stillRedraws() - before, c.redrawn ? 1 : 0) << c.what;
    }
}

TEST_F(StillLooksTest, WhatMovesStaysClippedToTheViewWhileThePictureStands) {
    Open(640, 360);  // view: 202.5 x 360 in the middle
    Board();
    Sprite("red", {0, 0, 0}, 10).SetLocalScale({20, 20, 1});
    // The first frame draws the picture of the still looks and the second reuses it; the moving
    // red square must be clipped in both.
    for (int frame = 0; frame < 2; ++frame) {
        const Rgb side = At(10, 5);
        EXPECT_NE(side, kRed) << frame;
        EXPECT_NE(side, kBackground) << frame;
    }
    EXPECT_EQ(scene_->stillRedraws(), 1);
}

// A menu screen: no camera, a canvas of widgets over the view's background, drawn from one
// picture while they stay as they were.
struct Menu {
    engine::SceneObject *panel, *button, *label, *badge;
};

class WidgetPictureTest : public StillLooksTest {
protected:
    Menu Build() {
        // Open adds a camera each time, and a menu has to be drawn without one.
        CameraObject().Destroy();
        auto& canvas_object = engine_.CreateObject("canvas");
        // The same size as the surface, so one reference pixel is one screen pixel.
        canvas_object.AddComponent<engine::Canvas>().referenceResolution = {360, 640};
        auto widget = [&](const char* name, const char* sprite, engine::RectTransform rect) -> engine::SceneObject& {
            auto& w = canvas_object.AddChild(name);
            w.rect = rect;
            w.sprite = engine::SpriteLook{};
            w.sprite->name = sprite;
            return w;
        };
        // Siblings are drawn in the order they are added: panel, button, badge, then the label
        // below. The badge overlaps the button's corner and all lie over the panel, so a widget
        // drawn out of order changes pixels.
        Menu m{&widget("panel", "soft", engine::RectTransform::At({0.5f, 0.5f}, {300, 300})),
               &widget("button", "white", engine::RectTransform::At({0.5f, 0.5f}, {120, 60}, {0, 100})), nullptr,
               &widget("badge", "blue", engine::RectTransform::At({0.5f, 0.5f}, {40, 40}, {50, 110}))};
        m.button->AddComponent<engine::Button>();
        m.button->sprite->tint = Color{0.2f, 0.8f, 0.4f, 0.7f};
        m.label = &canvas_object.AddChild("label");
        m.label->rect = engine::RectTransform::At({0.5f, 0.5f}, {300, 80}, {0, -100});
        m.label->text = engine::TextLook{};
        m.label->text->text = "HUB 1";
        m.label->text->fontSize = 40;
        engine_.Frame(engine::Engine::kHeadlessDt);
        return m;
    }

    // The window has no alpha channel (the picture neither): what it shows is the colours.
    static std::vector<Uint32> Colours(std::vector<Uint32> pixels) {
        // In this surface's format the top byte of a pixel is its alpha; the lower three are kept.
        for (Uint32& p : pixels) p &= 0x00ffffff;
        return pixels;
    }
    std::vector<Uint32> Colours() { return Colours(Pixels()); }

    // What a renderer that never drew this engine before shows: every widget drawn afresh.
    std::vector<Uint32> Fresh() {
        // The new scene renderer has no picture to reuse but shares the sprite and text caches.
        // The old one is put back afterwards with its picture and its count, so the comparison
        // does not disturb what is being tested.
        std::unique_ptr<SceneRenderer> kept =
            std::exchange(scene_, std::make_unique<SceneRenderer>(renderer_.get(), *sprites_, *text_, motion_));
        std::vector<Uint32> pixels = Pixels();
        scene_ = std::move(kept);
        return pixels;
    }
};

struct WidgetCase {
    const char* what;
    void (*change)(Menu&);
};

// These build on each other as well: the badge is hidden and then shown again, and the panel is
// raised above the widget that was added last.
const WidgetCase kWidgetCases[] = {
    {"as built", [](Menu&) {}},
    {"nothing changed", [](Menu&) {}},
    {"a button's tint changed", [](Menu& m) { m.button->sprite->tint.a = 1; }},
    {"a button pressed", [](Menu& m) { m.button->GetComponent<engine::Button>()->pressedTint = Color{1, 0, 0, 1}; }},
    {"a button made uninteractable", [](Menu& m) { m.button->GetComponent<engine::Button>()->interactable = false; }},
    {"a text changed", [](Menu& m) { m.label->text->text = "HUB 2"; }},
    {"a text recoloured", [](Menu& m) { m.label->text->color = Color{1, 0.8f, 0, 1}; }},
    {"the back widget moved", [](Menu& m) { m.panel->rect->position = {3, -2}; }},
    {"a sprite swapped", [](Menu& m) { m.badge->sprite->name = "red"; }},
    {"a widget hidden", [](Menu& m) { m.badge->SetActive(false); }},
    {"a widget shown again", [](Menu& m) { m.badge->SetActive(true); }},
    {"a widget added on top", [](Menu& m) {
         // The panel's parent is the canvas, so the new widget becomes its last child and is drawn
         // over the rest.
         auto& top = m.panel->parent()->AddChild("top");
         top.rect = engine::RectTransform::At({0.5f, 0.5f}, {60, 60});
         top.sprite = engine::SpriteLook{};
         top.sprite->name = "split";
     }},
    {"a widget raised", [](Menu& m) { m.panel->SetAsLastSibling(); }},
};

TEST_F(WidgetPictureTest, ShowEveryChangeOnTheNextFrame) {
    Open(360, 640);
    Menu menu = Build();
    for (const WidgetCase& c : kWidgetCases) {
        c.change(menu);
        // Taken from the first frame after the change, before Fresh draws over the surface, so a
        // picture that lags one frame behind is caught.
        const std::vector<Uint32> kept = Colours();
        EXPECT_TRUE(kept == Colours(Fresh())) << c.what;
        // And on the frames after it, from the picture drawn anew.
        for (int frame = 0; frame < 2; ++frame) EXPECT_TRUE(Colours() == kept) << c.what << " frame " << frame;
    }
}

TEST_F(WidgetPictureTest, StayInOnePictureWhileNothingChanges) {
    Open(360, 640);
    Menu menu = Build();
    // A few frames are allowed for the picture to settle; after them the count must stand still.
    for (int frame = 0; frame < 3; ++frame) Pixels();
    const int drawn = scene_->stillRedraws();
    EXPECT_GE(drawn, 1);
    for (int frame = 0; frame < 5; ++frame) Pixels();
    EXPECT_EQ(scene_->stillRedraws(), drawn);
    menu.label->text->text = "HUB 3";
    for (int frame = 0; frame < 5; ++frame) Pixels();
    // At least one redraw is asked for after the new text, without fixing how many frames it takes
    // to settle.
    EXPECT_GT(scene_->stillRedraws(), drawn);
}

// The box's size in pixels, then the colour and alpha the sprite is multiplied by, where 255
// leaves it as it is.
struct SqueezeCase {
    const char* what;
    const char* sprite;
    int w, h;
    Uint8 r, g, b, a;
};

// A sprite drawn into a box of another aspect than its own is squeezed once in advance; what
// it puts must be what the renderer's own scaling of the raster puts.
TEST_F(SceneRendererTest, SqueezedSpritesPutThePixelsOfAScaledDraw) {
    const SqueezeCase cases[] = {
        {"see-through, as drawn", "soft", 61, 37, 255, 255, 255, 255},
        {"see-through, faded and tinted", "soft", 23, 70, 200, 90, 255, 128},
        {"opaque, copied unblended", "split", 75, 41, 255, 255, 255, 255},
        {"opaque but faded", "split", 40, 90, 255, 255, 255, 90},
    };
    Open(200, 200);
    for (const SqueezeCase& c : cases) {
        SpriteDraw draw;
        draw.name = c.sprite;
        draw.raster_w = draw.w = c.w;
        draw.raster_h = draw.h = c.h;
        draw.x = 31;
        draw.y = 17;
        draw.r = c.r, draw.g = c.g, draw.b = c.b, draw.a = c.a;
        const SpriteCache::Found found = sprites_->Texture(c.sprite, c.w, c.h);
        // The squeezed copy must exist, or both draws below could take the same path and agree
        // without testing anything.
        ASSERT_NE(found.fitted, nullptr) << c.what;
        // Starts each draw from the same dark colour, so blended pixels can be compared. Nothing
        // is presented here, so the flush is what brings the queued commands to the surface before
        // the copy.
        auto pixels = [&](auto put) {
            SDL_SetRenderDrawColor(renderer_.get(), 10, 14, 24, 255);
            SDL_RenderClear(renderer_.get());
            put();
            SDL_RenderFlush(renderer_.get());
            const auto* first = static_cast<const Uint32*>(surface_->pixels);
            return std::vector<Uint32>(first, first + surface_->h * surface_->pitch / 4);
        };
        const std::vector<Uint32> squeezed = pixels([&] { PutSprite(renderer_.get(), *sprites_, draw); });
        const std::vector<Uint32> scaled = pixels([&] {
            // Colour, alpha and blend mode stay with a texture between draws, so all three are set
            // here rather than taken as the last user left them.
            SDL_SetTextureColorMod(found.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(found.texture, c.a);
            // Blending is left off only when both the picture and the alpha are fully opaque: the
            // split picture at alpha 90 still has to blend.
            SDL_SetTextureBlendMode(found.texture,
                                    found.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect box{31, 17, c.w, c.h};
            SDL_RenderCopyEx(renderer_.get(), found.texture, nullptr, &box, 0, nullptr, SDL_FLIP_NONE);
        });
        EXPECT_TRUE(squeezed == scaled) << c.what;
    }
}

TEST_F(SceneRendererTest, SpritesAreRasterisedAtTheirOnScreenSize) {
    Open(360, 640);
    // For a square box the raster must match exactly, both below and above the picture's own 100
    // px.
    for (int side : {17, 64, 300}) {
        SDL_Texture* t = sprites_->Texture("split", side, side).texture;
        ASSERT_NE(t, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, side);
        EXPECT_EQ(h, side);
    }
    // A stretched draw is rasterised for its larger side.
    int w = 0, h = 0;
    SDL_QueryTexture(sprites_->Texture("split", 200, 50).texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 200);
    // A small picture of one colour is the same stretched: it is rasterised at its own size.
    const SpriteCache::Found flat = sprites_->Texture("flat", 1920, 1080);
    // Asked for at 1920 x 1080, the picture still gives a 16 x 16 texture, which saves the memory
    // of a full-screen one.
    SDL_QueryTexture(flat.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    EXPECT_TRUE(flat.opaque);
}

}  // namespace
}  // namespace quon::frontend
