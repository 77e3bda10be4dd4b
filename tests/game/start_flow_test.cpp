// The start flow through the input path: the splash reading the saved game, the story slides,
// the tutorial's steps across its four maps, and the closing story.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/start_flow.hpp"
#include "screen_flow.hpp"

namespace quon {
namespace {

// Each tutorial map finished by one line, as a player would: the first teaches steps and the
// sensor, the second a patrol droid (its help page closed with ok), the third a terminal, the
// fourth a door opened by the key in a terminal. Every way out passes each terminal.
const std::vector<std::string> kTutorialMapMoves{
    "up up up right left up up exit yes",
    "up up up ok up up left left right right up exit yes",
    "right right up ok up right up up left left right right right up exit yes",
    "up up left right up up up up exit yes",
};

// Puts one space between parts and none at the ends: {"a", "b"} gives "a b", and an empty list
// gives an empty line.
std::string Join(const std::vector<std::string>& parts) {
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : " ") + part;
    return line;
}

// Slides 0..4, the first map, slide 5, the other three maps.
std::string WholeTutorial() {
    // The line starts on slide 0, so the story must already be shown when it is played: a first
    // run puts "space" before it to leave the splash, and the replay loads the Story scene itself.
    // Five presses go from slide 0 past slide 4 into the first map. Maps two to four follow one
    // another with no slide between them.
    return Join({"press:next press:next press:next press:next press:next", kTutorialMapMoves[0], "press:next",
                 kTutorialMapMoves[1], kTutorialMapMoves[2], kTutorialMapMoves[3]});
}

// The fixture for the whole start flow. GoogleTest runs SetUp() once before each test body; tests
// that loop over a table call it again for each case, since a case without a saved game must not
// find the one an earlier case wrote.
class StartFlowTest : public test::ScreenFlowTest {
protected:
    StartFlowTest() : ScreenFlowTest({.seed = 5}) {}

    // Has to run before StartFlow for the splash to find the save, because the splash reads it
    // once per run. It returns nothing because ASSERT_TRUE can only be used in a void function.
    void WriteSave(const nrbf::QuonSave& save) {
        ASSERT_TRUE(WriteSaveFile(game->engine().dataFolder(), save, std::cerr));
    }

    // Null once the tutorial has ended, because its component is removed then. Ask again after
    // each Play rather than keep the pointer.
    Tutorial* RunningTutorial() { return game->engine().FindComponent<Tutorial>(); }
};

// A save with the tutorial passed and campaigns 1 to open unlocked. The index is the campaign
// number, so entry 0 stays false: open = 3 sets entries 1, 2 and 3. The loop writes into a vector
// of kMinCampaignEntries, so open must stay below that size. currentCampaign is set on its own and
// need not be the furthest open one.
nrbf::QuonSave SaveWithOpenCampaigns(int open, int currentCampaign) {
    nrbf::QuonSave save;
    save.IsTutorialPassed = true;
    save.currentCampaign = currentCampaign;
    std::vector<bool> campaigns(QuonLevelMapper::kMinCampaignEntries, false);
    for (int c = 1; c <= open; ++c) campaigns[static_cast<std::size_t>(c)] = true;
    save.campaignsOpen = campaigns;
    return save;
}

// Without a save, each way of starting leads to the story. With one, the furthest open campaign
// decides: the save here has currentCampaign 1 and three open campaigns, and the hub reached is
// cmp03, not cmp01.
TEST_F(StartFlowTest, SplashKeysAndStartLeadToTheStoryOrTheFurthestHub) {
    struct Case {
        const char* name;
        int openCampaigns;  // 0: no saved game
        const char* token;
        const char* scene;
    };
    const std::vector<Case> cases{
        {"no save, Space", 0, "space", "Story"},
        {"no save, Return", 0, "enter", "Story"},
        {"no save, the start control", 0, "press:start", "Story"},
        {"three open campaigns, Space", 3, "space", "cmp03"},
        {"three open campaigns, Escape", 3, "escape", "cmp03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Zero open campaigns writes no file at all, which the splash reports as "none" rather
        // than as an empty save.
        if (c.openCampaigns > 0) WriteSave(SaveWithOpenCampaigns(c.openCampaigns, 1));
        StartFlow(*game);
        const nlohmann::ordered_json splash = DumpFlow(*game);
        EXPECT_EQ(splash["scene"], "Splash");
        EXPECT_EQ(splash["screen"]["save"], c.openCampaigns > 0 ? "read" : "none");
        const nlohmann::ordered_json after = Play(c.token);
        EXPECT_EQ(after["scene"], c.scene);
        ASSERT_TRUE(game->keeper().gameSave) << "a first run gets a new saved-game record";
        // The slide and step are looked at only where the story is expected. The std::string makes
        // this a comparison of text; two const char* would compare addresses.
        if (std::string(c.scene) == "Story") {
            EXPECT_EQ(after["screen"]["slide"], 0);
            EXPECT_EQ(after["screen"]["tutorialStep"], 0);
        }
    }
}

// A save that cannot be read must neither stop the game nor be lost: its bytes move to another
// name, the player reads where they went, and Start then behaves as on a first run.
TEST_F(StartFlowTest, DamagedSaveIsKeptAsideAndThePlayerIsTold) {
    const engine::Bytes garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    ASSERT_TRUE(game->engine().dataFolder().Write(kSaveFile, garbage));
    StartFlow(*game);
    const nlohmann::ordered_json splash = DumpFlow(*game);
    EXPECT_EQ(splash["screen"]["save"], "damaged");
    const std::string message = splash["screen"]["message"];
    EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
    EXPECT_NE(message.find("saveGame.sav.damaged"), std::string::npos) << message;
    // The dump alone would not prove that the player sees the message, so the label in the scene
    // must carry the same text.
    const engine::SceneObject* shown = game->engine().FindObject("SaveMessage");
    ASSERT_NE(shown, nullptr) << "the message is in the window, not only in a log";
    EXPECT_EQ(shown->FindChild("label")->text->text, message);

    // The copy must hold the very bytes that were there, and the usual name must be free again for
    // the new game's save.
    EXPECT_EQ(game->engine().dataFolder().Read("saveGame.sav.damaged"), garbage);
    EXPECT_FALSE(game->engine().dataFolder().Exists(kSaveFile));
    EXPECT_EQ(Play("space")["scene"], "Story") << "a new game begins";
}

// A press on the slide counts only when no slide change is running, while next, Escape and Return
// count even during one. So "press:next press:slide" ends on 1, "press:next press:next" on 2, and
// two slide presses reach 2 only with a wait between them.
TEST_F(StartFlowTest, SlidePressWaitsForTheChangeWhileNextAlwaysAdvances) {
    struct Case {
        const char* moves;
        int step;
    };
    const std::vector<Case> cases{
        {"press:next press:slide", 1},  // the slide press lands during the change
        {"press:next press:next", 2},
        {"press:slide wait:1 press:slide", 2},
        {"escape", 1},
        {"escape escape enter", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        SetUp();
        StartFlow(*game);
        Play("space");
        // The added wait lets the last change finish; the check for interactable below needs that.
        const nlohmann::ordered_json after = Play(std::string(c.moves) + " wait:2");
        EXPECT_EQ(after["screen"]["tutorialStep"], c.step);
        EXPECT_EQ(after["screen"]["slide"], c.step);
        EXPECT_EQ(after["screen"]["interactable"], true);
    }
}

// Escape advances a story slide, but inside a tutorial map the same key must leave both the scene
// and the step as they are.
TEST_F(StartFlowTest, EscapeInATutorialMissionDoesNotAdvance) {
    StartFlow(*game);
    Play("space press:next press:next press:next press:next press:next");
    ASSERT_EQ(game->engine().scenes().activeScene(), "NinjaTest");
    ASSERT_EQ(RunningTutorial()->step, Tutorial::kFirstMapStep);
    // The wait gives a wrongly started scene change time to show before the scene is checked.
    const nlohmann::ordered_json after = Play("escape wait:1");
    EXPECT_EQ(after["scene"], "NinjaTest");
    EXPECT_EQ(RunningTutorial()->step, Tutorial::kFirstMapStep);
}

TEST_F(StartFlowTest, FirstRunGoesThroughTheTutorialAndTheFactoryIntoTheFirstHub) {
    StartFlow(*game);
    const nlohmann::ordered_json after = Play("space " + WholeTutorial());
    EXPECT_EQ(after["scene"], "NinjaFactory");
    EXPECT_EQ(RunningTutorial()->step, Tutorial::kFactoryStep);
    EXPECT_TRUE(game->keeper().tutorialActive);
    // The four maps give the DroneLink scheme and exactly its first level's cost.
    ASSERT_EQ(after["keeper"]["devicesAvailable"].size(), 1u) << after["keeper"]["devicesAvailable"].dump();
    EXPECT_EQ(after["keeper"]["devicesAvailable"][0]["name"], "DroneLink");
    EXPECT_EQ(after["keeper"]["metals"], 2);
    EXPECT_EQ(after["keeper"]["batteries"], 1);
    EXPECT_EQ(after["keeper"]["chips"], 1);

    // The factory teaches crafting, the inventory equipping; its button ends the tutorial in the
    // first hub, which writes the saved game that the next run's splash reads.
    const nlohmann::ordered_json hub = Play("press:slot_0 press:craft press:next press:slot_0 press:next wait:1.5");
    // Checked from here on: the tutorial's component is gone, the file on disk says the tutorial
    // is passed, and Start from a splash shown again leads to the hub instead of the story.
    EXPECT_EQ(hub["scene"], "cmp01");
    EXPECT_EQ(RunningTutorial(), nullptr);
    std::string error;
    // The result is tested before it is dereferenced on the next line; on failure the reason is in
    // error.
    ASSERT_TRUE(ReadSaveFileUnchanged(game->engine().dataFolder(), error)) << error;
    EXPECT_TRUE(ReadSaveFileUnchanged(game->engine().dataFolder(), error)->IsTutorialPassed);
    game->engine().scenes().LoadScene("Splash");
    game->RunFor(0.5);
    EXPECT_EQ(Play("space")["scene"], "cmp01");
}

TEST_F(StartFlowTest, SplashShownAgainKeepsTheRunsProgressAndItsMessage) {
    const engine::Bytes garbage{'x'};
    ASSERT_TRUE(game->engine().dataFolder().Write(kSaveFile, garbage));
    StartFlow(*game);
    // Progress made in this run that the file does not hold yet.
    game->keeper().totalCollectedQuonMetals = 7;
    // A good file now replaces the damaged one. If the splash read it again, the state would turn
    // to "read" and the 7 metals would give way to what the file holds.
    ASSERT_TRUE(WriteSaveFile(game->engine().dataFolder(), SaveWithOpenCampaigns(3, 1), std::cerr));
    game->engine().scenes().LoadScene("Splash");  // as the campaign list's Back does
    game->RunFor(0.5);
    const nlohmann::ordered_json again = DumpFlow(*game);
    EXPECT_EQ(again["screen"]["save"], "damaged");
    EXPECT_EQ(game->keeper().totalCollectedQuonMetals, 7) << "the saved game is read once per run";
}

// The preferences are set before StartFlow because the splash applies them when it appears. The
// two volumes differ so that a mix-up between music and effects would show.
TEST_F(StartFlowTest, SplashAppliesTheStoredSettings) {
    engine::Preferences& preferences = game->engine().preferences();
    preferences.SetFloat("GameSpeed", 2);
    preferences.SetFloat("MusicVolume", 0.25f);
    preferences.SetFloat("SFXVolume", 0.75f);
    StartFlow(*game);
    EXPECT_FLOAT_EQ(game->keeper().gameSpeedVolume, 2);
    // The speed has to reach the engine's clock as well as the keeper, or the setting would be
    // stored without changing the game's pace.
    EXPECT_FLOAT_EQ(game->engine().clock().timeScale(), 2);
    EXPECT_FLOAT_EQ(game->keeper().maxMusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(game->keeper().currentSFXVolume, 0.75f);
}

TEST_F(StartFlowTest, ReplayFromTheHubOfCampaignFourEndsThereWithoutTheFactory) {
    // No splash runs in this test, so the save is handed to the keeper and converted here by hand.
    game->keeper().gameSave = SaveWithOpenCampaigns(4, 4);
    game->keeper().ConvertDataFromSave(game->keeper().gameSave);
    game->engine().scenes().LoadScene("Story");  // as the hub's tutorial room does
    game->RunFor(0.5);
    const nlohmann::ordered_json after = Play(WholeTutorial() + " wait:1");
    EXPECT_EQ(after["scene"], "cmp04");
    // The last dump tells only where the run ended, so the scenes passed on the way are searched
    // for the factory too.
    EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "NinjaFactory"), scenes.end());
    EXPECT_FALSE(game->keeper().tutorialActive);
    EXPECT_EQ(RunningTutorial(), nullptr) << "the step counter is removed once the tutorial ends";
    EXPECT_EQ(game->engine().FindObject(kTutorialObject), nullptr);
}

TEST_F(StartFlowTest, ClosingStoryShowsItsThreeSlidesThenStops) {
    StartFlow(*game);
    game->keeper().ShowFinalScreen();
    game->RunFor(1.0);
    struct Step {
        const char* token;
        int slide;
        bool quitShown;
    };
    // The closing story uses slides 6 to 8, after the tutorial's 0 to 5. The quit control comes
    // only with slide 8, and Return there neither moves on nor quits.
    const std::vector<Step> steps{{"wait:0.5", 6, false}, {"press:next", 7, false}, {"press:next", 8, true},
                                  {"enter", 8, true}};
    for (const Step& s : steps) {
        const nlohmann::ordered_json after = Play(std::string(s.token) + " wait:1.5");
        EXPECT_EQ(after["scene"], "Story") << s.token;
        EXPECT_EQ(after["screen"]["slide"], s.slide) << s.token;
        bool quit = false;
        for (const auto& control : after["controls"]) quit = quit || control["name"] == "quit";
        EXPECT_EQ(quit, s.quitShown) << s.token;
    }
    // EXIT GAME asks first, as the start menu's does; Back takes the question back.
    nlohmann::ordered_json asked = Play("press:quit");
    EXPECT_TRUE(asked["screen"]["exitAsked"]);
    EXPECT_FALSE(game->engine().quitRequested());
    for (const auto& control : asked["controls"]) EXPECT_NE(control["name"], "quit") << "the question covers the slide";
    // The first entry closes the question opened above; the second opens it again and closes it
    // with its own button.
    for (const char* back : {"escape", "press:quit press:cancel_exit"}) {
        const nlohmann::ordered_json after = Play(back);
        EXPECT_FALSE(after["screen"]["exitAsked"]) << back;
        EXPECT_EQ(after["screen"]["slide"], 8) << back;
        EXPECT_FALSE(game->engine().quitRequested()) << back;
    }
    Play("press:quit enter");
    EXPECT_TRUE(game->engine().quitRequested()) << "Return answers the question";
}

// The same way out as in the test before, but answered with the confirm button instead of Return.
TEST_F(StartFlowTest, TheClosingStorysExitAsksThenQuits) {
    StartFlow(*game);
    game->keeper().ShowFinalScreen();
    game->RunFor(1.0);
    Play("wait:0.5 press:next wait:1.5 press:next wait:1.5 press:quit");
    EXPECT_FALSE(game->engine().quitRequested());
    Play("press:confirm_exit");
    EXPECT_TRUE(game->engine().quitRequested());
}

// The lists are for maps already reached: shown on a first run they marked the tutorial passed,
// and the next Start skipped the story and the tutorial.
TEST_F(StartFlowTest, AFirstRunsSplashOffersOnlyStart) {
    struct Case {
        const char* name;
        bool save;
        bool tutorialPassed;
    };
    // The middle case shows that a save file is not enough: the lists appear only once the
    // tutorial is passed.
    for (const Case& c : {Case{"no save", false, false}, Case{"tutorial not passed", true, false},
                          Case{"tutorial passed", true, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.save) {
            nrbf::QuonSave save = SaveWithOpenCampaigns(1, 1);
            // SaveWithOpenCampaigns marks the tutorial passed, so the flag is set again for each
            // case.
            save.IsTutorialPassed = c.tutorialPassed;
            WriteSave(save);
        }
        StartFlow(*game);
        std::vector<std::string> controls;
        const nlohmann::ordered_json splash = Play("wait:0.5");
        for (const auto& control : splash["controls"]) controls.push_back(control["name"]);
        // The vectors are compared in order, so moving a control on the splash fails here as well.
        const std::vector<std::string> expected =
            c.tutorialPassed ? std::vector<std::string>{"start", "campaigns", "menu", "options"}
                             : std::vector<std::string>{"start", "options"};
        EXPECT_EQ(controls, expected);
    }
}

// The hub's options panel, from the splash's gear: while it is shown the splash's keys are the
// panel's (Escape closes it rather than starting the game).
TEST_F(StartFlowTest, TheSplashOpensTheOptions) {
    StartFlow(*game);
    EXPECT_TRUE(Play("press:options")["screen"]["optionsOpen"]);
    Play("press:fullscreen");
    EXPECT_TRUE(game->engine().fullscreen());
    Play("press:effects");
    // The fallback is 0, so 0.5 can only come from a value the button stored.
    EXPECT_FLOAT_EQ(game->engine().preferences().GetFloat("SFXVolume", 0), 0.5f);
    Play("enter");
    EXPECT_FALSE(game->engine().quitRequested()) << "exit asks first";
    // One Escape takes back the exit question and the next closes the panel. A further one would
    // reach the splash, where Escape starts the game.
    Play("escape escape");
    const nlohmann::ordered_json after = Play("wait:0.5");
    EXPECT_EQ(after["scene"], "Splash");
    EXPECT_FALSE(after["screen"]["optionsOpen"]);
    EXPECT_EQ(Play("space")["scene"], "Story");
}

TEST_F(StartFlowTest, StartMenuListsCampaignsAndTheirSaveSlots) {
    WriteSave(SaveWithOpenCampaigns(1, 1));
    StartFlow(*game);
    nlohmann::ordered_json menu = Play("press:menu");
    ASSERT_EQ(menu["scene"], "StartScreen");
    EXPECT_EQ(menu["screen"]["campaignList"], false);
    // Only campaign 1 is open in this save, yet campaign 3 still lists its slots.
    menu = Play("press:select_campaign press:campaign_3");
    EXPECT_EQ(menu["screen"]["campaignList"], true);
    EXPECT_EQ(menu["screen"]["saveSlots"],
              (nlohmann::ordered_json{"Camp3 Save 00", "Camp3 Save 01", "Camp3 Save 02", "Camp3 Save 03", "Camp3 Save 04"}));
    menu = Play("press:campaign_5");
    EXPECT_EQ(menu["screen"]["saveSlots"].size(), 5u) << "a second campaign replaces the slots";
    EXPECT_EQ(menu["screen"]["saveSlots"][0], "Camp5 Save 00");
    // Back empties the slots first; Escape then leaves the campaign list.
    EXPECT_EQ(Play("press:back")["screen"]["saveSlots"].size(), 0u);
    EXPECT_EQ(Play("escape")["screen"]["campaignList"], false);
}

TEST_F(StartFlowTest, StartMenuGamesBeginAtTheStoryOrGoOnFromTheSave) {
    struct Case {
        const char* moves;
        int openCampaigns;
        const char* scene;
    };
    // A casual game begins at the story even with a save. A slot goes on from the furthest open
    // hub, whichever campaign it was listed under: campaign_1 with three open leads to cmp03.
    // Without a save, a slot begins at the story.
    const std::vector<Case> cases{
        {"press:casual_game", 3, "Story"},
        {"press:select_campaign press:campaign_1 press:save_0", 3, "cmp03"},
        {"press:select_campaign press:campaign_1 press:save_4", 0, "Story"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        SetUp();
        if (c.openCampaigns > 0) WriteSave(SaveWithOpenCampaigns(c.openCampaigns, 1));
        StartFlow(*game);
        if (c.openCampaigns > 0) {
            Play("press:menu");
        } else {
            Open("StartScreen");  // a first run's splash does not offer it
        }
        EXPECT_EQ(Play(c.moves)["scene"], c.scene);
    }
}

}  // namespace
}  // namespace quon
