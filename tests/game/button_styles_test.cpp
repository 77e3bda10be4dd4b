// Buttons look like what they do, the same on every screen: the main action is the one strong
// control, an off button looks off, captions are in capitals; and the start menu asks before
// it ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "content/motion.hpp"
#include "screen_flow.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {
namespace {

using Kind = QuonDeviceIdentifier;
using screens::ButtonLook;
using screens::ButtonStyle;

// Each test opens a scene through the flow fixture, plays a string of moves and reads back the
// controls then on screen, checking style, caption, sprite and the effects a press leaves. Keeper
// state such as devices and resources is set before the scene opens. A snapshot helper turns the
// live controls into plain values, and the rule tests filter that snapshot. One test builds a bare
// engine with a single button instead, to follow its look frame by frame. The last two play the
// start menu's exit question and watch the engine's quit request.
class ButtonStylesTest : public test::ScreenFlowTest {
protected:
    ButtonStylesTest() : ScreenFlowTest({.seed = 5}) {}

    // Holds copies, not pointers into the scene, so a snapshot stays readable after later moves
    // replace the screen it came from.
    struct Shown {
        std::string name;
        std::string caption;
        ButtonStyle style;
        bool off;
        std::string sprite;
    };

    // Keeps the order of ShownControls, which the comparison of main actions depends on.
    std::vector<Shown> StyledButtons() {
        std::vector<Shown> shown;
        for (const auto& control : screens::ShownControls(game->engine())) {
            // A control without a ButtonLook has no style to judge, so the caption and main action
            // rules pass over it.
            const auto* look = control.object->GetComponent<ButtonLook>();
            if (look == nullptr) continue;
            // A button with no label child, or a label without text, gets an empty caption, which
            // counts as capitals.
            const engine::SceneObject* label = control.object->FindChild("label");
            // The sprite is read unchecked, so a control with a ButtonLook must also have a
            // sprite.
            shown.push_back({control.name, label != nullptr && label->text ? label->text->text : "", look->style,
                             look->off(), control.object->sprite->name});
        }
        return shown;
    }

    std::vector<std::string> MainActions() {
        std::vector<std::string> names;
        for (const Shown& b : StyledButtons()) {
            // A main button that is off does not count, so a screen may show one and still have no
            // main action.
            if (b.style == ButtonStyle::main && !b.off) names.push_back(b.name);
        }
        return names;
    }
};

// The objects named `name` under `object`, with their pictures and animation states.
void Collect(const engine::SceneObject& object, const std::string& name, std::vector<const engine::SceneObject*>& out) {
    // The name test does not end the search: children of a match are searched too, and objects
    // already destroyed but still in the tree are left out.
    if (object.name() == name && !object.destroyed()) out.push_back(&object);
    for (const auto& child : object.children()) Collect(*child, name, out);
}

// Only lower-case letters fail. "LEVEL 2" passes, "Level 2" fails at its first "e", and digits,
// spaces and an empty caption pass.
bool Capitals(const std::string& text) {
    // The lambda takes unsigned char because islower is undefined for negative char values.
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::islower(c) != 0; });
}

TEST_F(ButtonStylesTest, EveryScreenHasAtMostOneMainActionAndCaptionsInCapitals) {
    struct Case {
        const char* scene;
        const char* moves;
        // Compared as a whole list, so both a missing and an extra main action fail the case.
        std::vector<std::string> main;
    };
    // A scene appears twice where a move changes the answer: the mission gains "resume" once
    // Escape is pressed, and the factory gains "craft" once a slot is chosen.
    const std::vector<Case> cases{
        {kSplashScene, "", {"start"}},
        {kStartMenuScene, "", {}},
        {kStartMenuScene, "press:select_campaign press:campaign_1", {}},
        {kStoryScene, "", {"next"}},
        {"cmp01", "", {}},
        {"cmp01", "escape", {"resume"}},
        {kCampaignListScene, "", {}},
        {kLevelListScene, "", {}},
        {kRecordsScene, "", {}},
        {kInventoryScene, "", {}},
        {kBriefingScene, "", {"go"}},
        {kFactoryScene, "", {}},
        {kFactoryScene, "press:slot_0", {"craft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.moves);
        // GoogleTest has already called this once before the body. Calling it again for each case
        // means the keeper must be filled after it and before Open.
        SetUp();
        keeper().devicesAvailable = {Device(Kind::Overcharger, 2, 1)};
        // With nothing owned the craft button is off and would drop out of the factory case's
        // expected list.
        keeper().totalCollectedQuonMetals = keeper().totalCollectedQuonBatteries = keeper().totalCollectedQuonChips = 50;
        // Compared as std::string so that the text decides, not the address of a literal.
        keeper().expectMapToLoad = std::string(c.scene) == kBriefingScene;
        keeper().mapL.emplace().name = "briefed";
        Open(c.scene);
        Play(c.moves);
        const std::vector<Shown> buttons = StyledButtons();
        // Without a button the caption loop would check nothing and pass.
        EXPECT_FALSE(buttons.empty());
        for (const Shown& b : buttons) {
            // Entry buttons are exempt from the capitals rule.
            if (b.style != ButtonStyle::entry) {
                EXPECT_TRUE(Capitals(b.caption)) << b.name << ": " << b.caption;
            }
        }
        EXPECT_EQ(MainActions(), c.main);
    }
}

TEST_F(ButtonStylesTest, CraftLooksOffUntilTheResourcesPayForIt) {
    for (const std::int32_t owned : {0, 50}) {
        SCOPED_TRACE(owned);
        SetUp();
        keeper().devicesAvailable = {Device(Kind::Overcharger, 2, 1)};
        keeper().totalCollectedQuonMetals = keeper().totalCollectedQuonBatteries = keeper().totalCollectedQuonChips = owned;
        Open(kFactoryScene);
        Play("press:slot_0");
        const std::vector<Shown> buttons = StyledButtons();
        const auto craft = std::ranges::find(buttons, std::string("craft"), &Shown::name);
        // Stops here when the button is missing, since the lines below read through the iterator.
        ASSERT_NE(craft, buttons.end());
        // With 0 owned the button is off and wears button_off; with 50 it is on and wears
        // button_main.
        EXPECT_EQ(craft->off, owned == 0);
        EXPECT_EQ(craft->sprite, owned == 0 ? "button_off" : "button_main");
    }
}

TEST_F(ButtonStylesTest, EveryPressEffectOfTheScreensHasAPictureThatPlaysOut) {
    // Five names come from the keeper's fields and three from constants in screens, so a changed
    // keeper value is tested as it stands.
    const std::vector<std::string> effects{keeper().pressBlueButton, keeper().pressRedButton, keeper().pressBlueArrow,
                                           keeper().pressYellowArrow, keeper().burstBlueDots,  keeper().dropWhiteIcon,
                                           screens::kRefusedPress,    screens::kPressDangerButton};
    ContentErrors errors;
    const MotionLibrary motion = MotionLibrary::Load(QUON_SOURCE_DIR "/content/animations.json", errors);
    // A library loaded with errors could lack states and make the later lookups fail for the wrong
    // reason.
    ASSERT_TRUE(errors.empty());
    Open(kSplashScene);
    // The same splash control carries each effect in turn. front() needs at least one control on
    // screen.
    engine::SceneObject& target = *screens::ShownControls(game->engine()).front().object;
    for (const std::string& effect : effects) {
        SCOPED_TRACE(effect);
        engine::SceneObject* flash = screens::PressEffect(target, effect, 1, 0.5f);
        ASSERT_NE(flash, nullptr) << "no template: the press shows nothing";
        // Both parts are checked before the next lines read the sprite's name and the animation's
        // state.
        ASSERT_TRUE(flash->sprite && flash->animation);
        EXPECT_TRUE(std::filesystem::is_regular_file(QUON_SOURCE_DIR "/content/sprites/" + flash->sprite->name + ".svg"));
        // The state named by the effect must exist in animations.json, otherwise there is no
        // motion to play.
        EXPECT_NE(motion.Find(flash->animation->state), nullptr) << flash->animation->state;
    }
}

TEST_F(ButtonStylesTest, PressesCraftsAndEquipsShowTheirEffects) {
    struct Case {
        const char* scene;
        // Tap gets names with their spaces, as in "slot 0". Play splits its moves at spaces, so
        // the same control is written press:slot_0 there.
        std::vector<std::string> presses;
        std::vector<std::string> effects;  // each on screen right after the presses
    };
    const std::vector<Case> cases{
        {kSplashScene, {"start"}, {screens::kPressRedButton}},
        {kStartMenuScene, {"exit"}, {screens::kPressDangerButton}},
        {kStartMenuScene, {"select campaign"}, {screens::kPressBlueButton}},
        {kFactoryScene, {"slot 0"}, {screens::kDropWhiteIcon}},
        {kFactoryScene, {"slot 0", "craft"}, {screens::kPressRedButton, screens::kPressYellowArrow, screens::kBurstBlueDots}},
        {kFactoryScene, {"back"}, {screens::kPressBlueButton, screens::kPressBlueArrow}},
        {kInventoryScene, {"slot 0"}, {screens::kDropWhiteIcon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.presses.back());
        SetUp();
        keeper().devicesAvailable = {Device(Kind::Overcharger, 2, 1)};
        keeper().totalCollectedQuonMetals = keeper().totalCollectedQuonBatteries = keeper().totalCollectedQuonChips = 50;
        Open(c.scene);
        // Each press and a few frames, not the flow's half second after it: the effects last that long.
        for (const std::string& press : c.presses) {
            Tap(press);
            game->RunFor(0.1);
        }
        // Effects are looked up by object name from the root down, and others may be on screen as
        // well. In the craft case the check comes 0.1 s after the second press and 0.2 s after the
        // first.
        for (const std::string& effect : c.effects) {
            std::vector<const engine::SceneObject*> shown;
            Collect(game->engine().root(), effect, shown);
            EXPECT_FALSE(shown.empty()) << effect;
        }
    }
}

TEST(ButtonLook, FollowsTheButtonGoingOffAndOn) {
    engine::Engine engine({.screenSize = {1280, 720}});
    engine::SceneObject& canvas = screens::ScreenCanvas(engine.root());
    engine::SceneObject& go = screens::TextButton(canvas, "go", engine::RectTransform::At({0.5f, 0.5f}, {300, 100}),
                                                  "GO", [] {}, ButtonStyle::main);
    engine::SceneObject& label = *go.FindChild("label");
    // A copy taken while the button is on, to compare with after the label's colour has changed
    // and come back.
    const engine::Color onCaption = label.text->color;
    EXPECT_EQ(go.sprite->name, "button_main");

    go.GetComponent<engine::Button>()->interactable = false;
    // The flag was set directly on the Button, so the look catches up only when a frame runs.
    engine.Frame(engine::Engine::kHeadlessDt);
    EXPECT_EQ(go.sprite->name, "button_off");
    EXPECT_EQ(label.text->color, screens::look::kDimText);

    go.GetComponent<engine::Button>()->interactable = true;
    engine.Frame(engine::Engine::kHeadlessDt);
    EXPECT_EQ(go.sprite->name, "button_main");
    EXPECT_EQ(label.text->color, onCaption);

    // No frame runs between this call and the check, so ShowReady must change the sprite at once,
    // and it leaves the button pressable.
    screens::ShowReady(&go, false);
    EXPECT_EQ(go.sprite->name, "button_off") << "not ready looks off though a press still says why";
    EXPECT_TRUE(go.GetComponent<engine::Button>()->interactable);
}

TEST_F(ButtonStylesTest, TheStartMenusExitGameAsksFirstAndEscapeTakesItBack) {
    Open(kStartMenuScene);
    Json dump = Play("press:exit");
    EXPECT_TRUE(dump["screen"]["exitAsked"]);
    EXPECT_FALSE(game->engine().quitRequested());
    // The menu's own Back must not be among the controls while the question is up.
    for (const Json& c : dump["controls"]) EXPECT_NE(c["name"], "back") << "the question covers the menu";

    dump = Play("escape");
    EXPECT_FALSE(dump["screen"]["exitAsked"]);
    EXPECT_EQ(dump["scene"], kStartMenuScene) << "Escape takes the question back, not the menu";

    // Asks again and declines with the button, the second way out besides Escape; neither may
    // request a quit.
    EXPECT_FALSE(Play("press:exit press:cancel_exit")["screen"]["exitAsked"]);
    EXPECT_FALSE(game->engine().quitRequested());
    Play("press:exit press:confirm_exit");
    EXPECT_TRUE(game->engine().quitRequested());
}

TEST_F(ButtonStylesTest, ReturnAnswersTheStartMenusQuestion) {
    Open(kStartMenuScene);
    Play("enter");
    EXPECT_FALSE(game->engine().quitRequested()) << "Return alone asks nothing";
    // With the question open, Return does the same as pressing confirm_exit.
    Play("press:exit enter");
    EXPECT_TRUE(game->engine().quitRequested());
}

}  // namespace
}  // namespace quon
