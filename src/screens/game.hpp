#pragma once

// The game's bootstrap, shared by the window, the headless runner and tests:
//
//   quon::ContentErrors errors;
//   auto game = quon::Game::Load({.contentDir = dir, .engine = {.seed = 7}}, errors);
//   if (!game) { /* print errors (file:pointer: problem), refuse to start */ }
//   game->StartMission(map);           // the map and equipped devices go to the keeper
//   game->RunFor(1.0);                 // headless: fixed 1/60 s frames
//   // window: call game->engine().Frame(realDt) once per rendered frame instead
//   quon::NinjaController* mission = game->Mission();
//
// The engine, the content catalogue and the progress keeper live as long as the Game.

#include <filesystem>
#include <string>
#include <memory>
#include <optional>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/engine.hpp"
#include "content/content.hpp"
#include "content/content_error.hpp"
#include "content/map_description.hpp"
#include "progress/campaign_catalogue.hpp"

namespace quon {

class NinjaController;
class QuonLevelMapper;

struct GameOptions {
    std::filesystem::path contentDir;  // holds devices.json, notes.json, campaigns.json, maps/
    engine::EngineOptions engine;      // seed, platform and backends (headless when left empty)
};

class Game {
public:
    // Loads the content catalogue and registers every template and scene. Broken content
    // gives none, with every problem in `errors`: the game does not start on it.
    static std::unique_ptr<Game> Load(GameOptions options, ContentErrors& errors);

    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Engine& engine() { return *engine_; }
    const Content& content() const { return content_; }
    const CampaignCatalogue& campaigns() const { return campaigns_; }
    QuonLevelMapper& keeper() { return *keeper_; }

    // Hands the map and the equipped devices to the keeper and asks for the mission scene;
    // it is built at the end of the next frame and starts on the frame after.
    void StartMission(MapDescription map, std::vector<NinjaDevice> devices = {});

    // Opens a screen, or the mission on `map` when no scene is named, as the window does when
    // told where to start: the saved game is read first, as the splash reads it
    // (QuonLevelMapper::ReadSaveAtStart), so the hub this leads to writes the player's progress
    // back, never a new game over it. `map` is the mission's, or the one a screen briefs;
    // `devices`, when given, are equipped for this run only, which then saves nothing.
    void StartAt(std::string scene, std::optional<MapDescription> map, std::optional<std::vector<NinjaDevice>> devices);

    // The keeper takes the saved game of `folder` when there is one, changing nothing on disk: a
    // damaged file is left in place and refused, false with `error` naming it. A run that must
    // leave the player's folder as it was reads it there and writes into its own.
    bool ReadSavedGame(engine::DataFolder& folder, std::string& error);

    // Headless time: fixed frames of engine::Engine::kHeadlessDt covering `seconds`.
    void RunFor(double seconds);
    // Headless frames covering `seconds` of game time, as the game speed scales it; a stopped
    // game clock counts real time instead.
    void RunGameTime(double seconds);

    // The running mission's controller, or null outside the mission scene.
    NinjaController* Mission();

private:
    Game(std::unique_ptr<engine::Engine> engine, Content content, CampaignCatalogue campaigns);

    // The catalogues go last, so nothing the engine holds outlives what it reads.
    Content content_;
    CampaignCatalogue campaigns_;
    std::unique_ptr<engine::Engine> engine_;
    QuonLevelMapper* keeper_ = nullptr;
};

}  // namespace quon
