// The menu screens in a phone-shaped window (800×1280): each takes its portrait arrangement,
// every control it shows lies inside the window clear of the others, and presses reach them.
#include <gtest/gtest.h>

#include <string>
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

class PortraitScreensTest : public ScreenFlowTest {
protected:
    PortraitScreensTest() : ScreenFlowTest({0, kPhone}) {}

    void SetUp() override {
        ScreenFlowTest::SetUp();
        keeper().tutorialSteps.assign(QuonLevelMapper::kTutorialStepCount, true);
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

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(PortraitScreensTest, EveryControlIsInsideTheWindowAndClearOfTheOthers) {
    keeper().DeviceHelpID = {201, 203};
    struct Case {
        const char* scene;
        const char* tokens;  // what the screen shows before it is checked
    };
    const std::vector<Case> cases{
        {kLevelListScene, ""},
        {kSplashScene, ""},
        {kStartMenuScene, ""},
        {kStartMenuScene, "press:select_campaign press:campaign_1"},
        {kCampaignListScene, ""},
        {kRecordsScene, "press:gadgets press:entry_0"},
        {kStoryScene, ""},
    };
    for (const auto& [scene, tokens] : cases) {
        keeper().campaignToLoad = 1;
        Open(scene);
        if (*tokens != 0) Play(tokens);
        const auto rects = ShownRects();
        EXPECT_FALSE(rects.empty()) << scene;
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
    };
    for (const Case& c : cases) {
        keeper().campaignToLoad = 1;
        Open(c.open);
        EXPECT_EQ(Play(c.press)["scene"], c.scene) << c.open << " " << c.press;
    }
}

}  // namespace
}  // namespace quon::test
