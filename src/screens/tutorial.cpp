// The tutorial's step counter: one object for the whole tutorial, across every scene it visits.

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "mission/mission_scene.hpp"
#include "screens/screen_scenes.hpp"
#include "screens/start_flow.hpp"

namespace quon {

// A second call returns the running tutorial with its step count and ignores the story passed in,
// so the maps stay those of the first call. The object is marked persistent so that the count
// outlives scene changes.
Tutorial& Tutorial::FindOrCreate(engine::Engine& engine, const StoryDescription& story) {
    if (Tutorial* running = engine.FindComponent<Tutorial>()) return *running;
    engine::SceneObject& object = engine.CreateObject(kTutorialObject);
    object.MarkPersistent();
    Tutorial& tutorial = object.AddComponent<Tutorial>();
    tutorial.maps = story.tutorialMaps;
    return tutorial;
}

void Tutorial::Start() { levelMapper = &QuonLevelMapper::Create(engine()); }

bool Tutorial::KeysAdvance() const {
    const std::string& scene = engine().scenes().activeScene();
    // The briefing is the inventory screen too.
    if (scene == kMissionScene || scene == kFactoryScene || scene == kInventoryScene || scene == kBriefingScene) {
        return false;
    }
    // The last page asks before it leaves the game, and the question takes the keys.
    if (const Story* story = engine().FindComponent<Story>(); story != nullptr && story->OnLastSlide()) return false;
    using engine::Key;
    const engine::InputSnapshot& keys = input();
    return keys.KeyPressed(Key::Space) || keys.KeyPressed(Key::Return) || keys.KeyPressed(Key::KeypadEnter) ||
           keys.KeyPressed(Key::Escape);
}

void Tutorial::Update() {
    // leavingLoads_ holds the load count from the moment a load was asked for, or -1 when none is
    // pending. If it was 3, keys are ignored until the count is no longer 3, which means the new
    // scene has come.
    if (leavingLoads_ >= 0 && engine().scenes().loadCount() != leavingLoads_) leavingLoads_ = -1;
    // While the next scene is on its way, a key would start a step on a screen that is leaving.
    if (leavingLoads_ < 0 && KeysAdvance()) NextStep();
}

void Tutorial::NextStep() {
    ++step;
    StartStep(step);
}

// May run before Start(), for example from Story::Start(), so the mapper is fetched here if it is
// still null. A step that falls in no branch does nothing.
void Tutorial::StartStep(std::int32_t stepIndex) {
    if (levelMapper == nullptr) levelMapper = &QuonLevelMapper::Create(engine());
    if (stepIndex >= 0 && stepIndex < kFirstMapStep) {
        ShowSlide(stepIndex);
    } else if (stepIndex == kFirstMapStep) {
        PlayMap(0);
    } else if (stepIndex == kBetweenMapsStep) {
        // Stored for the next scene: Story::Start() finds a step other than 0 and shows this slide
        // after its delay.
        slide = static_cast<std::int32_t>(StoryDescription::kBetweenMapsSlide);
        Load(kStoryScene);
    } else if (stepIndex > kBetweenMapsStep && stepIndex < kFactoryStep) {
        // Map 0 was played at kFirstMapStep, so the step right after kBetweenMapsStep plays map 1.
        PlayMap(static_cast<std::size_t>(stepIndex - kBetweenMapsStep));
    } else if (stepIndex == kFactoryStep) {
        if (!levelMapper->gameSave || !levelMapper->gameSave->IsTutorialPassed) {
            Load(kFactoryScene);
        } else {
            // A replay from a hub: the factory was taught the first time.
            levelMapper->tutorialActive = false;
            StartMainGame();
        }
    } else if (stepIndex == kMainGameStep) {
        StartMainGame();
    } else if (stepIndex >= kClosingStep && stepIndex <= kLastStep) {
        // Story::Start() can jump here while step still holds an older value. Setting it makes the
        // next NextStep() go to the second closing slide.
        if (stepIndex == kClosingStep) step = kClosingStep;
        ShowSlide(static_cast<std::int32_t>(StoryDescription::kClosingSlide) + (stepIndex - kClosingStep));
    }
}

void Tutorial::StartMainGame() {
    if (!levelMapper->gameSave) levelMapper->gameSave.emplace();
    levelMapper->gameSave->IsTutorialPassed = true;
    object().Destroy(kRemoveDelay);
    // Keeps the number within the existing hubs: a campaign of 0 opens hub 1, and one past the end
    // opens the last.
    const std::int32_t campaign = std::clamp(levelMapper->gameSave->currentCampaign, 1, QuonLevelMapper::kCampaignCount);
    // Keys are held off during the hub delay too, or a press would start another step meanwhile.
    leavingLoads_ = engine().scenes().loadCount();
    StartSequence(LoadAfter(QuonLevelMapper::HubScene(campaign), kHubDelay));
}

void Tutorial::ShowSlide(std::int32_t slideIndex) {
    // Slides change on the story screen shown now; elsewhere a slide step shows nothing.
    if (Story* story = engine().FindComponent<Story>()) story->ChangeSlideWithShadow(slideIndex);
}

// A story with fewer maps than steps stays where it is: nothing is loaded for the absent map.
void Tutorial::PlayMap(std::size_t map) {
    if (map >= maps.size()) return;
    levelMapper->SetTutorialMap(maps[map]);
    Load(std::string(kMissionScene));
}

// On the story screen the shade closes first and the load waits for it; elsewhere the scene loads
// at once. The count is taken before either, so Update() can notice the change.
void Tutorial::Load(std::string scene) {
    leavingLoads_ = engine().scenes().loadCount();
    if (Story* story = engine().FindComponent<Story>()) {
        screens::CloseShade(story->blackShadow);
        StartSequence(LoadAfter(std::move(scene), kLeaveStoryDelay));
    } else {
        engine().scenes().LoadScene(scene);
    }
}

// The scene name is taken by value so that the coroutine owns it across the wait; a reference
// could outlive the caller's string.
engine::Sequence Tutorial::LoadAfter(std::string scene, float delay) {
    co_await engine::Wait(delay);
    engine().scenes().LoadScene(scene);
}

}  // namespace quon
