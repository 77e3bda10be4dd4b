/*
 * Builds the game from its content folder, then starts missions or screens and runs frames without
 * a window. Load reads and checks the content before the engine exists, and the constructor
 * registers templates and scenes before it creates the keeper. The start methods put the map and
 * devices on the keeper and then ask for a scene, so the keeper is how a mission learns what to
 * play.
 */
#include "screens/mission_options.hpp"
#include "screens/game.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "entities/entity_templates.hpp"
#include "content/droid_prefab.hpp"
#include "mission/mission_scene.hpp"
#include "mission/input_templates.hpp"
#include "mission/mission_templates.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "rules/skill_table.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

std::unique_ptr<Game> Game::Load(GameOptions options, ContentErrors& errors) {
    // The caller's list may already hold errors, so each stage compares the count with this one
    // instead of testing for an empty list. Campaigns are read only once the content loaded
    // without a new error, since they are read against it.
    const std::size_t before = errors.size();
    Content content = Content::Load(options.contentDir, SkillShapeOfType, errors);
    std::optional<CampaignCatalogue> campaigns;
    if (errors.size() == before) {
        campaigns = LoadCampaignCatalogue(options.contentDir, content, errors);
    }
    if (errors.size() == before && content.Story() == nullptr) {
        // The first run starts with the story and the tutorial maps it names.
        errors.push_back({(options.contentDir / Content::kStoryFile).generic_string(), "",
                          "missing: the story slides and the tutorial maps"});
    }
    if (errors.size() != before || !campaigns) {
        return nullptr;
    }
    auto engine = std::make_unique<engine::Engine>(std::move(options.engine));
    std::unique_ptr<Game> game(new Game(std::move(engine), std::move(content), std::move(*campaigns)));
    // The keeper is given the game's own members: the local content and campaigns were moved from
    // above.
    game->keeper_->UseCatalogues(game->content_, game->campaigns_);
    game->keeper_->StartCampaignsAt(game->campaigns_);
    // The keeper outlives every scene, so the volumes read here reach all of them.
    game->keeper_->LoadSoundVolumes();
    return game;
}

Game::Game(std::unique_ptr<engine::Engine> engine, Content content, CampaignCatalogue campaigns)
    : content_(std::move(content)), campaigns_(std::move(campaigns)), engine_(std::move(engine)) {
    RegisterMissionTemplates(engine_->templates());
    RegisterEntityTemplates(engine_->templates(), DroidPrefab{}, content_.Notes());
    RegisterHelpPanels(engine_->templates(), content_.Notes());
    screens::RegisterPressEffects(engine_->templates());
    engine_->scenes().Register(std::string(kMissionScene), BuildMissionSceneWithOptions);
    RegisterScreenScenes(engine_->scenes(), content_);
    keeper_ = &QuonLevelMapper::Create(*engine_);
}

Game::~Game() = default;

void Game::StartMission(MapDescription map, std::vector<NinjaDevice> devices) {
    keeper_->mapL = std::move(map);
    keeper_->devicesToLoad = std::move(devices);
    engine_->scenes().LoadScene(kMissionScene);
}

void Game::StartAt(std::string scene, std::optional<MapDescription> map,
                   std::optional<std::vector<NinjaDevice>> devices) {
    // The save is read before the devices and map are set, so what the caller passes stands
    // whatever the read put there.
    keeper_->ReadSaveAtStart();
    if (devices) {
        keeper_->devicesToLoad = std::move(*devices);
        keeper_->trialRun = true;
    }
    keeper_->mapL = std::move(map);
    engine_->scenes().LoadScene(scene.empty() ? std::string(kMissionScene) : std::move(scene));
}

bool Game::ReadSavedGame(engine::DataFolder& folder, std::string& error) {
    std::optional<nrbf::QuonSave> save = ReadSaveFileUnchanged(folder, error);
    // The error decides, not the save: no save and no error means the folder has none, and the
    // keeper's save then becomes empty.
    if (!error.empty()) {
        return false;
    }
    keeper_->gameSave = std::move(save);
    keeper_->ConvertDataFromSave(keeper_->gameSave);
    return true;
}

void Game::RunFor(double seconds) {
    // Part of a frame counts as a whole one: at 1/60 s, 0.02 s is 1.2 frames and runs 2. The small
    // subtraction keeps a rounding excess, such as 60.0000000001, from adding a 61st frame to one
    // second.
    const auto frames = static_cast<long>(std::ceil(seconds / engine::Engine::kHeadlessDt - 1e-9));
    for (long i = 0; i < frames; ++i) {
        engine_->Frame(engine::Engine::kHeadlessDt);
    }
}

void Game::RunGameTime(double seconds) {
    const float scale = engine_->clock().timeScale();
    // At scale 2, one second of game time takes 0.5 s of frames, 30 of them. The scale is read
    // once, before the first frame.
    RunFor(scale > 0 ? seconds / scale : seconds);
}

NinjaController* Game::Mission() { return engine_->FindComponent<NinjaController>(); }

}  // namespace quon
