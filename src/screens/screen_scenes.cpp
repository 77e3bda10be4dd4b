/*
 * Ties every menu scene name to the builder that fills that scene's root, so a later load by name
 * finds its code. Hub and story builders also need a description from the content, so a lambda
 * carries a pointer to it; the others are plain functions handed over directly.
 */
#include "screens/screen_scenes.hpp"

#include <string>

#include "screens/base/inventory.hpp"
#include "screens/base/ninja_factory.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/custom_maps_list.hpp"
#include "screens/editor/editor_screen.hpp"
#include "screens/hub_scene.hpp"
#include "screens/level_lists.hpp"
#include "screens/records_viewer.hpp"
#include "screens/start_flow.hpp"

namespace quon {

void RegisterScreenScenes(engine::SceneManager& scenes, const Content& content) {
    // A screen whose builder has not landed yet loads as an empty scene of its name, so the
    // game still goes where it goes and a dump can say where that is.
    auto empty = [](engine::Engine&, engine::SceneObject&) {};
    // Campaigns are numbered from 1, so the loop includes the last one, and each gets a registered
    // hub name whether or not the content describes it.
    for (std::int32_t c = 1; c <= QuonLevelMapper::kCampaignCount; ++c) {
        if (const HubDescription* hub = content.FindHub(c)) {
            // The lambda copies the pointer but not the description, and runs long after this
            // function has returned, so the content must stay in place as long as the scenes can
            // load.
            scenes.Register(QuonLevelMapper::HubScene(c),
                            [hub](engine::Engine& engine, engine::SceneObject& root) { BuildHubScene(engine, root, *hub); });
        } else {
            scenes.Register(QuonLevelMapper::HubScene(c), empty);
        }
    }
    scenes.Register(kSplashScene, BuildSplashScene);
    scenes.Register(kStartMenuScene, BuildStartMenuScene);
    scenes.Register(kNewGameScene, BuildNewGameScene);
    scenes.Register(kContinueGameScene, BuildContinueGameScene);
    if (const StoryDescription* story = content.Story()) {
        scenes.Register(kStoryScene, [story](engine::Engine& engine, engine::SceneObject& root) {
            BuildStoryScene(engine, root, *story);
        });
    } else {
        scenes.Register(kStoryScene, empty);
    }
    // The same builder serves the briefing and the inventory names, so a change to it shows in
    // both scenes.
    scenes.Register(kBriefingScene, base::BuildInventoryScene);
    scenes.Register(kFactoryScene, base::BuildFactoryScene);
    scenes.Register(kInventoryScene, base::BuildInventoryScene);
    scenes.Register(kRecordsScene, BuildRecordsViewer);
    scenes.Register(kCampaignListScene, BuildCampaignList);
    scenes.Register(kLevelListScene, BuildLevelList);
    scenes.Register(kMapEditorScene, BuildMapEditorScene);
    scenes.Register(kCustomMapsScene, BuildCustomMapsList);
}

}  // namespace quon
