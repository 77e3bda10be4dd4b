#pragma once

// What the player sees before the first hub and at the very end: the splash that reads the
// saved game and decides where to go, the story screen with its slides, the tutorial's step
// counter that walks through slides, the four tutorial maps and the factory, and the start menu.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "content/story_description.hpp"
#include "mission/tutorial_steps.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

class OptionsMenu;

inline constexpr const char* kTutorialObject = "Tutorial";

// ---------------------------------------------------------------- splash

class Splash : public screens::ScreenState {
public:
    enum class SaveState { none, read, damaged };

    QuonLevelMapper* levelMapper = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* saveMessage = nullptr;  // shown when the saved game could not be read
    // The ways to the maps already reached; a first run has reached none, so it offers Start alone.
    engine::SceneObject* campaignsButton = nullptr;
    engine::SceneObject* menuButton = nullptr;
    OptionsMenu* options = nullptr;  // the hub's panel: music, effects, speed, fullscreen

    // Leaves for the story on a first run, else for the hub of the furthest campaign reached.
    void StartGame();
    // The game speed preference as the clock's time scale.
    void LoadGameSpeed();
    // The campaign list, whose Back comes back here.
    void OpenCampaigns();
    // The start menu.
    void OpenMenu();
    void OpenOptions();

    // Where StartGame leads with this keeper.
    static std::string StartScene(const QuonLevelMapper& keeper);
    // No tutorial passed yet: the story and the tutorial come first.
    static bool FirstRun(const QuonLevelMapper& keeper);

    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    SaveState saveState_ = SaveState::none;
    std::string message_;
    bool leaving_ = false;
};

// ---------------------------------------------------------------- tutorial

// The one step counter of the tutorial; it lives on its own object named kTutorialObject, which
// survives scene loads until the tutorial ends (the inventory's finishing button destroys it by
// that name).
class Tutorial : public TutorialSteps {
public:
    // The steps of the table: 0..4 opening slides, 5 and 7..9 the tutorial maps, 6 the slide
    // between them, 10 the factory, 11 the way into the hub, 12..14 the closing slides.
    static constexpr std::int32_t kFirstMapStep = 5;
    static constexpr std::int32_t kBetweenMapsStep = 6;
    static constexpr std::int32_t kFactoryStep = 10;
    static constexpr std::int32_t kMainGameStep = 11;
    static constexpr std::int32_t kClosingStep = 12;
    static constexpr std::int32_t kLastStep = 14;
    static constexpr float kRemoveDelay = 1;
    static constexpr float kHubDelay = 0.1f;
    static constexpr float kLeaveStoryDelay = 0.8f;

    std::int32_t step = 0;
    std::int32_t slide = 0;  // the slide a reloaded story screen shows
    std::vector<SavedMap> maps;
    QuonLevelMapper* levelMapper = nullptr;

    // The running tutorial, or a new one at step 0 on a persistent object.
    static Tutorial& FindOrCreate(engine::Engine& engine, const StoryDescription& story);

    void StartStep(std::int32_t stepIndex);
    void NextStep() override;
    // The finish of the tutorial: passed, removed, and the hub of the saved campaign.
    void StartMainGame();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSlide(std::int32_t slideIndex);
    void PlayMap(std::size_t map);
    // Loads the scene, behind the story screen's shade when one is shown.
    void Load(std::string scene);
    engine::Sequence LoadAfter(std::string scene, float delay);
    bool KeysAdvance() const;

    int leavingLoads_ = -1;  // the load count when a scene change was asked; -1: none pending
};

// ---------------------------------------------------------------- story

class Story : public screens::ScreenState {
public:
    static constexpr float kShadeCloseSeconds = 0.8f;
    static constexpr float kInteractableAfter = 0.4f;
    static constexpr float kReloadSlideDelay = 0.1f;
    static constexpr float kCoverBlinkSeconds = 0.4f;

    std::vector<engine::SceneObject*> slides;
    engine::SceneObject* nextBtn = nullptr;
    engine::SceneObject* quitBtn = nullptr;  // shown on the last closing slide
    screens::ExitPrompt* exitQuestion = nullptr;  // "Exit the game?" over the dimmed slide
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* slideArea = nullptr;  // where the cover blink goes
    engine::SceneObject* dots = nullptr;       // where the slide stands in its part of the story
    bool interactable = false;
    Tutorial* tutorial = nullptr;
    QuonLevelMapper* levelMapper = nullptr;

    // Behind the shade: closes it, shows slide n after 0.8 s and opens it; a slide press is
    // taken again 0.4 s later. A change asked during another replaces it.
    void ChangeSlideWithShadow(std::int32_t slideIndex);
    // Shows slide n and hides every other.
    void ChooseSlide(std::int32_t slideIndex);
    // The press on the slide itself: one step, only once the last change has finished.
    void NextTutorialStep();
    // EXIT GAME asks first, as the start menu and the options panel do.
    void QuitGame();
    // The closing story's last page, where keys no longer step the story.
    bool OnLastSlide() const;

    std::int32_t shownSlide() const { return shown_; }
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Sequence SlideChange(std::int32_t slideIndex);
    engine::Sequence ShowAfter(std::int32_t slideIndex, float delay);
    engine::Sequence StepNextFrame();

    std::int32_t shown_ = -1;
    engine::SequenceId change_ = 0;
};

// ---------------------------------------------------------------- start menu

// The start menu: a new game, or a campaign and one of its save slots to continue. "game" starts
// the story and the tutorial from the beginning (the progress is kept); "gameAY" continues the
// saved game as the splash does.
class StartScreen : public screens::ScreenState {
public:
    static constexpr std::size_t kSaveSlots = 5;
    // Save slots stand beside campaign button 0, this many rows to the right, one row apart.
    static constexpr float kRow = 110;
    static constexpr float kSlotsRight = 4;

    std::vector<engine::SceneObject*> campaigns;
    engine::SceneObject* selectCampaign = nullptr;
    engine::SceneObject* back = nullptr;
    engine::SceneObject* casualGame = nullptr;
    engine::SceneObject* mapEditor = nullptr;
    engine::SceneObject* customMaps = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    screens::ExitPrompt* exitQuestion = nullptr;  // "Exit the game?" over the menu
    std::vector<engine::SceneObject*> saveButtons;

    void NewCampaign();
    void StartGame();
    void OpenMapEditor();
    void CampaignListShow();
    void CampaignListHide();
    void LoadSaveButtons(std::int32_t campaignId);
    void DestroySaveButtons();
    void BackFromSaves();
    // Exit Game asks first, as the options panel does; Back (Escape) takes the question back.
    void LeaveGame();
    void OpenCustomMaps();
    // Back leaves the save slots first, then the campaign list, then the menu for the splash.
    void Back();
    // "Camp" + campaign + " Save 0" + slot.
    static std::string SaveSlotLabel(std::int32_t campaignId, std::size_t slot);

    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Leave(const char* scene);
    bool listShown_ = false;
    std::int32_t campaign_ = 0;
    bool leaving_ = false;
};

// Where the start menu's two games begin: each passes straight on to the screen it stands for.
class StartMenuGame : public engine::Component {
public:
    bool fromTheStart = false;  // "game": the story from its first slide; "gameAY": the saved game

protected:
    void Start() override;
};

// ---------------------------------------------------------------- scenes

void BuildSplashScene(engine::Engine& engine, engine::SceneObject& root);
void BuildStoryScene(engine::Engine& engine, engine::SceneObject& root, const StoryDescription& story);
void BuildStartMenuScene(engine::Engine& engine, engine::SceneObject& root);
void BuildNewGameScene(engine::Engine& engine, engine::SceneObject& root);
void BuildContinueGameScene(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
