// Escape (a pad's B arrives as Escape) and Backspace are Back on every menu screen with a way
// back, as its Back control is.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "progress/save_file.hpp"
#include "screen_flow.hpp"
#include "screens/headless_flow.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

class BackKeysTest : public ScreenFlowTest {};

TEST_F(BackKeysTest, LeadWhereTheScreensBackLeads) {
    struct Case {
        const char* name;
        const char* opening;  // from the splash of a game past the tutorial; "" opens the records
        const char* back;     // the key
        const char* scene;
    };
    const std::vector<Case> cases{
        {"campaign list", "press:campaigns", "escape", kSplashScene},
        {"level list", "press:campaigns press:campaign_1", "backspace", kCampaignListScene},
        {"start menu", "press:menu", "escape", kSplashScene},
        {"start menu's campaigns", "press:menu press:select_campaign", "escape", kStartMenuScene},
        {"custom maps", "press:menu press:custom_maps", "escape", kStartMenuScene},
        {"map editor", "press:menu press:map_editor", "escape", kStartMenuScene},
        {"records viewer", "", "escape", "cmp01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        nrbf::QuonSave save;
        save.IsTutorialPassed = true;
        ASSERT_TRUE(WriteSaveFile(game->engine().dataFolder(), save, std::cerr));
        StartFlow(*game);
        if (*c.opening == '\0') {
            Open(kRecordsScene);
        } else {
            Play(c.opening);
        }
        const std::string before = Scene();
        const Json after = Play(std::string(c.back) + " wait:1");
        EXPECT_EQ(after["scene"], std::string(c.scene)) << "from " << before;
        if (std::string(c.scene) == kStartMenuScene) {
            EXPECT_FALSE(after["screen"]["campaignList"]);
        }
    }
}

}  // namespace
}  // namespace quon::test
