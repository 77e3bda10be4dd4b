/*
 * Runs whole games without a window and returns what they end in as JSON. PlayMoves drives a game
 * its caller has set up, while PlayReplay loads its own and feeds recorded input frame by frame
 * through the same queue. PlaySessionRecording loads a game just for its content and keeper, then
 * applies the entries to a MissionState with no frames run. DumpGame and FinishRecording look
 * first for a started mission and fall back on the last state or the keeper.
 */
#include "screens/headless_play.hpp"

#include <memory>
#include <utility>

#include "engine/engine.hpp"
#include "content/content_error.hpp"
#include "content/map_description.hpp"
#include "mission/mission_dump.hpp"
#include "mission/mission_start.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/keeper_dump.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/state_dump.hpp"
#include "screens/game.hpp"

namespace quon {

namespace {

using OrderedJson = nlohmann::ordered_json;

}  // namespace

namespace {

// The mission view once its board is set up: its scene is built a frame before it starts.
const NinjaController* StartedMission(Game& game) {
    // Both conditions are needed: the scene may be gone, or present with no setup to dump yet.
    // Callers take null as "no mission" and use their fallback.
    const NinjaController* mission = game.Mission();
    return mission != nullptr && mission->State().setup != nullptr ? mission : nullptr;
}

}  // namespace

nlohmann::ordered_json DumpGame(Game& game, const MissionState* last) {
    if (const NinjaController* mission = StartedMission(game)) {
        return DumpMission(*mission);
    }
    OrderedJson dump = DumpWithoutMission(game.engine().scenes().activeScene(), DumpKeeper(game.keeper()));
    // A last mission that was not left adds nothing, so its outcome stays as DumpWithoutMission
    // wrote it.
    if (last != nullptr && last->left) {
        dump["outcome"] = DumpState(*last)["outcome"];
    }
    return dump;
}

SessionRecording FinishRecording(Game& game, const SessionRecorder& recorder) {
    if (const NinjaController* mission = StartedMission(game)) {
        return recorder.Finish(mission->State(), DumpMission(*mission));
    }
    if (const MissionState* last = recorder.Last()) {
        return recorder.Finish(*last);
    }
    QuonLevelMapper& keeper = game.keeper();
    // value_or copies the keeper's map, so the move below empties the copy and leaves the keeper
    // as it was. With no map chosen, an empty description stands in.
    MapDescription map = keeper.mapL.value_or(MapDescription{});
    return recorder.Finish(NewMissionFromKeeper(std::move(map), keeper.devicesToLoad, keeper, game.engine().seed()));
}

void PlayMoves(Game& game, const std::vector<MoveToken>& tokens,
               const std::function<void(const MoveToken&)>& after) {
    engine::Engine& engine = game.engine();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const MoveToken& token = tokens[i];
        const bool last = i + 1 == tokens.size();
        // Looked up again for each token, since an earlier one may have ended the mission. Without
        // a mission the token is dropped, but its time still passes and `after` is still called.
        if (const NinjaController* mission = game.Mission()) {
            FeedToken(engine.inputQueue(), engine.clock().realTime(), *mission, token);
        }
        // wait:2 in the middle runs 2 s, and as the last token 2 + 3 = 5 s. An input token runs
        // 0.5 s, or 3 s when last.
        double pause = token.kind == MoveToken::Kind::wait ? token.seconds : PlayTiming::kAfterInput;
        if (last) {
            pause = token.kind == MoveToken::Kind::wait ? token.seconds + PlayTiming::kAfterLast
                                                        : PlayTiming::kAfterLast;
        }
        game.RunGameTime(pause);
        if (after) {
            after(token);
        }
    }
}

std::optional<OrderedJson> PlayReplay(const Replay& replay, const std::filesystem::path& contentDir,
                                      std::string& error) {
    GameOptions options;
    options.contentDir = contentDir;
    // Seed, preferences and first screen size go into the options because Game::Load consumes
    // them; they have to be complete before that call.
    options.engine.seed = replay.seed;
    auto preferences = std::make_unique<engine::MemoryPreferences>();
    for (const auto& [key, value] : replay.preferences) preferences->SetFloat(key, value);
    options.engine.preferences = std::move(preferences);
    if (!replay.screens.empty() && replay.screens.front().frame == 0) {
        options.engine.screenSize = replay.screens.front().size;
    }
    ContentErrors errors;
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    std::optional<MapDescription> map;
    if (game) {
        map = game->content().ParseMapText(replay.mapText, replay.mapFile + " (in the replay)", errors);
    }
    if (!game || !map) {
        error = errors.empty() ? "the game did not start" : errors.front().ToString();
        return std::nullopt;
    }
    game->StartMission(std::move(*map));

    engine::Engine& engine = game->engine();
    // Two cursors walk the screens and the input once, so both lists must be in ascending frame
    // order. An entry for a frame already past would hold its cursor there, and nothing after it
    // would be played.
    auto screen = replay.screens.begin();
    auto in = replay.input.begin();
    for (std::int64_t frame = 0; frame < replay.frames; ++frame) {
        for (; screen != replay.screens.end() && screen->frame == frame; ++screen) {
            engine.SetScreen(screen->size, screen->viewport);
        }
        for (; in != replay.input.end() && in->frame == frame; ++in) {
            engine::InputEvent e = in->event;
            // The event is stamped with this run's clock in place of its recorded time; the frame
            // number alone decides when it arrives.
            e.at = engine.clock().realTime();
            engine.inputQueue().Push(e);
        }
        engine.Frame(engine::Engine::kHeadlessDt);
    }
    const NinjaController* mission = game->Mission();
    if (mission == nullptr) {
        error = "the mission scene did not start";
        return std::nullopt;
    }
    return DumpMission(*mission);
}

std::optional<OrderedJson> PlaySessionRecording(const SessionRecording& recording, const std::string& label,
                                                const std::filesystem::path& contentDir, std::string& error) {
    GameOptions options;
    options.contentDir = contentDir;
    ContentErrors errors;
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        error = errors.empty() ? "the game did not start" : errors.front().ToString();
        return std::nullopt;
    }
    // The mission starts from this fresh game's keeper and content. On failure `error` is already
    // filled in by the call, so the return below adds nothing.
    std::optional<MissionState> state =
        StartRecordedMission(recording, game->content(), game->keeper(), label, error);
    if (!state) {
        return std::nullopt;
    }
    PlaySessionEntries(*state, recording.entries);
    return DumpState(*state);
}

}  // namespace quon
