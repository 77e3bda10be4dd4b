// The menu screens in a phone-shaped window (800×1280): each takes its portrait arrangement,
// every control it shows lies inside the window clear of the others, and presses reach them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"
#include "screen_flow.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

constexpr engine::Vec2 kPhone{800, 1280};
// A control's least height in pixels: a finger's width, more than any the landscape layouts
// letterboxed into this window give.
constexpr float kLeastTapHeight = 40;
// The share of the window's height the shown controls span at least; a landscape layout
// letterboxed into this window spans a third of it.
constexpr float kLeastSpread = 0.5f;
// A panel over a screen (the options) spreads across the window: this share of its width.
constexpr float kLeastPanelWidth = 0.6f;

class PortraitScreensTest : public ScreenFlowTest {
protected:
    PortraitScreensTest() : ScreenFlowTest({0, kPhone}) {}

    void SetUp() override {
        ScreenFlowTest::SetUp();
        keeper().tutorialSteps.assign(QuonLevelMapper::kTutorialStepCount, true);
        keeper().mapL = *game->content().FindMap("reactor");
    }

    // Opens `scene` with eight devices owned, none equipped, so the base screens' slots fill
    // into their second row; they are the briefing only when opened as it.
    void OpenScreen(std::string_view scene) {
        keeper().devicesToLoad.clear();
        keeper().devicesAvailable.clear();
        for (std::int32_t kind = 1; kind <= 8; ++kind) {
            keeper().devicesAvailable.push_back(Device(static_cast<QuonDeviceIdentifier>(kind), 3, 1));
        }
        keeper().campaignToLoad = 1;
        keeper().expectMapToLoad = scene == kBriefingScene;
        Open(scene);
    }

    // The shown controls' rects in window pixels, after `scene` opened.
    std::vector<std::pair<std::string, engine::Rect>> ShownRects() {
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const auto& shown : screens::ShownControls(game->engine())) {
            const auto* canvas = shown.object->GetComponentInParent<engine::Canvas>();
            rects.emplace_back(shown.name, canvas->ScreenRect(*shown.object));
        }
        return rects;
    }
};

// More than touching: tiles laid edge to edge (the hub's rooms) meet within rounding.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.5f;
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

TEST_F(PortraitScreensTest, EveryControlIsInsideTheWindowAndClearOfTheOthers) {
    keeper().DeviceHelpID = {201, 203};
    struct Case {
        const char* scene;
        const char* tokens;  // what the screen shows before it is checked
        bool panel = false;  // a panel over the screen is what is shown
    };
    const std::vector<Case> cases{
        {kLevelListScene, ""},
        {kSplashScene, ""},
        {kSplashScene, "press:options", true},
        {kStartMenuScene, ""},
        {kStartMenuScene, "press:select_campaign press:campaign_1"},
        {kCampaignListScene, ""},
        {kRecordsScene, "press:gadgets press:entry_0"},
        {kStoryScene, ""},
        {kFactoryScene, ""},
        {kFactoryScene, "press:slot_7"},
        {kInventoryScene, "press:slot_0 press:slot_6"},
        {kBriefingScene, ""},
        {"cmp01", ""},
        {"cmp03", ""},
        {"cmp01", "press:options", true},
        {kMapEditorScene, ""},
        {kMapEditorScene, "press:palette_hero press:cell_3.3"},
        {kMapEditorScene, "press:palette_card press:cell_3.3 press:palette_card"},  // a terminal's nine rows
    };
    for (const auto& [scene, tokens, panel] : cases) {
        OpenScreen(scene);
        if (*tokens != 0) Play(tokens);
        const auto rects = ShownRects();
        EXPECT_FALSE(rects.empty()) << scene;
        // Portrait means the controls spread down the window, not over a landscape strip of it.
        float top = kPhone.y, bottom = 0, left = kPhone.x, right = 0;
        for (const auto& [name, r] : rects) {
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y + r.height);
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
        }
        if (panel) {
            EXPECT_GT(right - left, kLeastPanelWidth * kPhone.x) << scene << " " << tokens << ": the panel is small";
        } else {
            EXPECT_GT(bottom - top, kLeastSpread * kPhone.y) << scene << ": the controls lie in a strip";
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& [name, r] = rects[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kPhone.x && r.y + r.height <= kPhone.y)
                << scene << ": " << name << " leaves the window";
            // Portrait means the screen uses the window's width, not a landscape strip of it.
            EXPECT_GE(r.height, kLeastTapHeight) << scene << ": " << name << " is too small to tap";
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(r, rects[j].second)) << scene << ": " << name << " overlaps " << rects[j].first;
            }
        }
    }
}

TEST_F(PortraitScreensTest, PressesReachTheirButtons) {
    struct Case {
        const char* open;
        const char* press;
        const char* scene;
    };
    const std::vector<Case> cases{
        {kLevelListScene, "press:map_0", kBriefingScene},
        {kLevelListScene, "press:map_7", kBriefingScene},
        {kLevelListScene, "press:map_9", kBriefingScene},
        {kLevelListScene, "press:back", kCampaignListScene},
        {kLevelListScene, "press:factory", kFactoryScene},
        {kLevelListScene, "press:inventory", kInventoryScene},
        {kStartMenuScene, "press:back", kSplashScene},
        {kSplashScene, "press:menu", kStartMenuScene},
        {kCampaignListScene, "press:campaign_1", kLevelListScene},
        {kFactoryScene, "press:inventory", kInventoryScene},
        {kInventoryScene, "press:factory", kFactoryScene},
        {kBriefingScene, "press:go", "NinjaTest"},
        {"cmp01", "press:room_1.1", kFactoryScene},
        {"cmp01", "press:room_1.4", kInventoryScene},  // in the cross-section's lower half
    };
    for (const Case& c : cases) {
        OpenScreen(c.open);
        EXPECT_EQ(Play(c.press)["scene"], c.scene) << c.open << " " << c.press;
    }
}

// The slots stand in rows of six: a drop goes to the slot of the row it lands on, not to the
// one above it in the same column.
TEST_F(PortraitScreensTest, DropsFindTheirRowInTheSlotGrid) {
    struct Case {
        const char* scene;
        const char* moves;
        const char* list;  // the screen's list of row slots
        std::size_t slot;
        const char* device;  // where it is after the moves
    };
    const std::vector<Case> cases{
        {kFactoryScene, "drag:slot_7>building", "slots", 7, nullptr},
        {kFactoryScene, "press:slot_0 drag:building>slot_7", "slots", 7, "Overcharger"},
        {kFactoryScene, "press:slot_0 drag:building>slot_7", "slots", 1, "Alarm Degrader"},
        {kInventoryScene, "drag:slot_7>equip_2", "inventory", 7, nullptr},
        {kInventoryScene, "press:slot_0 drag:equip_0>slot_7", "inventory", 7, "Overcharger"},
        {kInventoryScene, "press:slot_0 drag:equip_0>slot_7", "inventory", 1, "Alarm Degrader"},
    };
    for (const Case& c : cases) {
        OpenScreen(c.scene);
        const Json dump = Play(c.moves);
        const Json& device = dump["screen"][c.list][c.slot]["device"];
        if (c.device == nullptr) {
            EXPECT_TRUE(device.is_null()) << c.scene << " " << c.moves << ": " << device;
        } else {
            EXPECT_EQ(device, c.device) << c.scene << " " << c.moves << ": slot " << c.slot;
        }
    }
}

// A shade darkens the window's bars beside the portrait canvas too, not the canvas alone.
TEST_F(PortraitScreensTest, ShadesCoverTheWholeWindow) {
    struct Case {
        const char* scene;
        const char* tokens;
        const char* shade;
    };
    for (const Case& c : {Case{"cmp01", "press:options", "OptionsMenu"}, Case{kStartMenuScene, "press:exit", "ExitQuestion"}}) {
        OpenScreen(c.scene);
        Play(c.tokens);
        const engine::SceneObject* shade = game->engine().FindObject(c.shade);
        ASSERT_NE(shade, nullptr) << c.scene;
        const engine::Rect r = shade->GetComponentInParent<engine::Canvas>()->ScreenRect(*shade);
        EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.x + r.width >= kPhone.x && r.y + r.height >= kPhone.y)
            << c.scene << ": " << c.shade << " leaves the bars bright";
    }
}

// Cut in two, each half of the hull is closed at both its ends, the cut's too.
TEST_F(PortraitScreensTest, EachHalfOfTheCutHullEndsInItsEndPieces) {
    for (const char* hub : {"cmp01", "cmp03"}) {
        OpenScreen(hub);
        const engine::SceneObject* hubObject = game->engine().FindObject("Hub");
        ASSERT_NE(hubObject, nullptr) << hub;
        // Each hull row, left to right.
        std::map<float, std::map<float, std::string>> rows;
        for (const auto& child : hubObject->children()) {
            if (child->name() != "upper_tile" && child->name() != "down_tile") continue;
            rows[child->rect->position.y][child->rect->position.x] = child->sprite->name;
        }
        EXPECT_EQ(rows.size(), 3u) << hub;
        for (const auto& [y, row] : rows) {
            EXPECT_TRUE(row.begin()->second.ends_with("_end")) << hub << ": row at " << y << " starts with " << row.begin()->second;
            EXPECT_TRUE(row.rbegin()->second.ends_with("_end")) << hub << ": row at " << y << " ends with " << row.rbegin()->second;
            EXPECT_FALSE(std::next(row.begin())->second.ends_with("_end")) << hub << ": an end inside the row at " << y;
        }
    }
}

// Without a briefing the inventory's slots take its place, not a band of nothing under the title.
class PlainInventoryTest : public ScreenFlowTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    PlainInventoryTest() : ScreenFlowTest({0, GetParam()}) {}
};

TEST_P(PlainInventoryTest, TheSlotsRiseIntoTheBriefingsPlace) {
    keeper().expectMapToLoad = false;
    Open(kInventoryScene);
    float slotsTop = GetParam().y;
    const engine::SceneObject* briefing = nullptr;
    const engine::Canvas* canvas = nullptr;
    for (const auto& shown : screens::ShownControls(game->engine())) {
        if (!shown.name.starts_with("equip ")) continue;
        canvas = shown.object->GetComponentInParent<engine::Canvas>();
        slotsTop = std::min(slotsTop, canvas->ScreenRect(*shown.object).y);
        briefing = canvas->object().FindChild("briefing");
    }
    ASSERT_NE(briefing, nullptr);
    EXPECT_FALSE(briefing->activeSelf());
    const engine::Rect where = canvas->ScreenRect(*briefing);
    EXPECT_LT(slotsTop, where.y + where.height) << "the equipment starts below the empty briefing's place";
}

INSTANTIATE_TEST_SUITE_P(Windows, PlainInventoryTest, ::testing::Values(engine::Vec2{1280, 720}, kPhone),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

}  // namespace
}  // namespace quon::test
