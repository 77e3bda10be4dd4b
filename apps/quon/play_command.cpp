// quon play MAP.json [--moves "TOKENS"] [--seed N] [--trace] [--record FILE] [--content DIR]
//                    [--rules-only] [--data-dir DIR] [--devices SPEC]
// Runs the mission scene headless on a map, lets one second of game time pass so the set-up
// completes, plays the moves through the input path, and prints the mission dump as one JSON
// line: after every move with --trace, else once at the end. With --rules-only there is no
// scene and no clock: each token is applied as a command straight to the mission's rules.
// --record FILE writes the session for quon replay FILE. --data-dir DIR: the keeper starts from
// the saved game there, if there is one (a damaged one is refused and left as it is); nothing is
// written there, as the mission never saves. Without it nothing is read or written.
// --devices SPEC equips devices for the run in slot order, as if the keeper held them:
// QuonIdentifier:LEVEL items separated by commas ("Shield:2,PhaseDoor:1"). Without it the
// saved game's equipped devices are used (none without --data-dir).

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands.hpp"
#include "engine/content_location.hpp"
#include "engine/data_folder.hpp"
#include "content/content_error.hpp"
#include "mission/device_spec.hpp"
#include "mission/mission_dump.hpp"
#include "mission/mission_start.hpp"
#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_file.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/hint.hpp"
#include "rules/state_dump.hpp"
#include "screens/game.hpp"
#include "screens/headless_play.hpp"

namespace quon::app {

namespace {

constexpr int kBadData = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage =
    "usage: quon play MAP.json [--moves \"TOKENS\"] [--seed N] [--trace] [--record FILE] [--content DIR]\n"
    "                 [--rules-only] [--data-dir DIR] [--devices SPEC]\n"
    "  SPEC: DEVICE:LEVEL,... in slot order, DEVICE its identifier or the name shown in any case\n"
    "        (e.g. Shield:2,PhaseDoor:1 or Deflector:2,phase door:1; a wrong one lists them)\n"
    "  TOKENS: right left up down space backspace key1..key4 escape enter\n"
    "          tap:X,Y skip rewind exit yes no ok restart showhint wait:S hint";

struct PlayArgs {
    std::filesystem::path map;
    std::uint64_t seed = 0;
    std::filesystem::path content = engine::DefaultContentFolder(QUON_SOURCE_DIR "/content");
    std::vector<MoveToken> moves;
    bool trace = false;
    bool rulesOnly = false;
    std::filesystem::path record;
    std::filesystem::path dataDir;
    std::optional<std::string> devices;  // as given; checked once the content is loaded
};

std::optional<PlayArgs> Problem(const std::string& what) {
    std::cerr << "quon play: " << what << '\n' << kUsage << '\n';
    return std::nullopt;
}

// Says what is wrong and gives none on a bad command line.
std::optional<PlayArgs> ParseArgs(int argc, char** argv) {
    PlayArgs args;
    bool haveMap = false;
    std::set<std::string_view> given;  // a second value would silently replace the first
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--trace") {
            args.trace = true;
        } else if (arg == "--rules-only") {
            args.rulesOnly = true;
        } else if (arg == "--seed" || arg == "--content" || arg == "--moves" || arg == "--record" ||
                   arg == "--data-dir" || arg == "--devices") {
            if (i + 1 >= argc) {
                return Problem(std::string(arg) + " needs a value");
            }
            if (!given.insert(arg).second) {
                return Problem(std::string(arg) + " given twice" +
                               (arg == "--moves" ? " (put every move in one quoted list)" : ""));
            }
            const std::string_view value = argv[++i];
            if (arg == "--content") {
                args.content = value;
            } else if (arg == "--data-dir") {
                args.dataDir = value;
            } else if (arg == "--devices") {
                args.devices = std::string(value);
            } else if (arg == "--record") {
                args.record = value;
            } else if (arg == "--moves") {
                std::string error;
                std::optional<std::vector<MoveToken>> moves = ParseMoveTokens(value, error);
                if (!moves) {
                    return Problem(error);
                }
                args.moves = std::move(*moves);
            } else if (auto seed = ParseSeed(value)) {
                args.seed = *seed;
            } else {
                return Problem("--seed wants a whole number >= 0, got '" + std::string(value) + "'");
            }
        } else if (arg.starts_with("--")) {
            return Problem("unknown option '" + std::string(arg) + "'");
        } else if (haveMap) {
            return Problem("one map only, got '" + std::string(arg) + "' as well");
        } else {
            args.map = arg;
            haveMap = true;
        }
    }
    if (!haveMap) {
        return Problem("no map given");
    }
    return args;
}

int ReportErrors(const ContentErrors& errors) {
    for (const ContentError& error : errors) {
        std::cerr << error.ToString() << '\n';
    }
    return kBadData;
}

// The last hint a `hint` token asked for, dumped as "hint": the next move's tokens, or null
// where there is no way out. Absent from the dump until one is asked for.
class HintKept {
public:
    void Ask(const MissionState* state) {
        asked_ = true;
        hint_ = nullptr;
        if (state == nullptr) {
            return;  // no mission running: no way out to show
        }
        const Hint next = NextMove(*state, SolveOptions{});
        if (next.status != Hint::Status::move) {
            return;
        }
        hint_ = TokensForCommands(*state, next.commands);
    }
    nlohmann::ordered_json Dumped(nlohmann::ordered_json dump) const {
        if (asked_) {
            dump["hint"] = hint_;
        }
        return dump;
    }

private:
    bool asked_ = false;
    nlohmann::ordered_json hint_;
};

int PlayRulesOnly(Game& game, MapDescription map, std::vector<NinjaDevice> devices, const PlayArgs& args) {
    std::optional<SessionRecorder> recorder;
    if (!args.record.empty()) {
        std::string error;
        std::optional<SessionRecording> start = StartSessionRecording(args.map, error);
        if (!start) {
            std::cerr << "quon play: " << error << '\n';
            return kBadData;
        }
        recorder.emplace(std::move(*start));
    }
    MissionState state = NewMissionFromKeeper(std::move(map), std::move(devices), game.keeper(), args.seed);
    HintKept hint;
    auto print = [&state, &hint] { std::cout << hint.Dumped(DumpState(state)).dump() << '\n'; };
    PlayMovesRulesOnly(
        state, args.moves,
        [&](const MoveToken& token) {
            if (token.kind == MoveToken::Kind::hint) {
                hint.Ask(&state);
            }
            if (args.trace) {
                print();
            }
        },
        [&](const SessionEntry& entry) {
            if (recorder) {
                recorder->Add(state, entry);
            }
        });
    if (!args.trace || args.moves.empty()) {
        print();
    }
    if (recorder) {
        std::string error;
        if (!SaveRecordingFile(args.record, recorder->Finish(state), error)) {
            std::cerr << "quon play: " << error << '\n';
            return kBadData;
        }
    }
    return 0;
}

}  // namespace

int RunPlay(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::cout << kUsage << '\n';
        return 0;
    }
    const std::optional<PlayArgs> args = ParseArgs(argc, argv);
    if (!args) {
        return kBadUsage;
    }
    // Declared before the game, so the mission's callbacks never outlive it.
    std::optional<SessionRecorder> recorder;
    ContentErrors errors;
    GameOptions options;
    options.contentDir = args->content;
    options.engine.seed = args->seed;
    // The mission never saves, but the hub it ends in does: the run reads the player's folder
    // and writes into the engine's own, in memory.
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        return ReportErrors(errors);
    }
    engine::FileDataFolder playerFolder(args->dataDir);
    if (std::string error; !args->dataDir.empty() && !game->ReadSavedGame(playerFolder, error)) {
        std::cerr << "quon play: " << error << '\n';
        return kBadData;
    }
    ContentErrors warnings;
    std::optional<MapDescription> map = game->content().LoadMapFile(args->map, errors, &warnings);
    if (!map || !errors.empty()) {
        return ReportErrors(errors);
    }
    for (const ContentError& warning : warnings) {
        std::cerr << warning.ToString() << '\n';
    }

    std::vector<NinjaDevice> devices = game->keeper().devicesToLoad;
    if (args->devices) {
        std::string error;
        std::optional<std::vector<NinjaDevice>> given = DevicesFromSpec(*args->devices, game->keeper(), error);
        if (!given) {
            Problem("--devices: " + error);
            return kBadUsage;
        }
        devices = std::move(*given);
    }

    if (args->rulesOnly) {
        return PlayRulesOnly(*game, std::move(*map), std::move(devices), *args);
    }

    // Every session is followed, so the dump still tells how the mission was left once its
    // scene is gone; only --record writes it.
    if (!args->record.empty()) {
        std::string error;
        std::optional<SessionRecording> start = StartSessionRecording(args->map, error);
        if (!start) {
            std::cerr << "quon play: " << error << '\n';
            return kBadData;
        }
        recorder.emplace(std::move(*start));
    } else {
        recorder.emplace(SessionRecording{});
    }

    game->StartMission(std::move(*map), std::move(devices));
    game->RunFor(PlayTiming::kSetUp);
    if (game->Mission() == nullptr) {
        std::cerr << "quon play: the mission scene did not start\n";
        return kBadData;
    }
    RecordSession(*game->Mission(), *recorder);  // no command is taken during the set-up
    HintKept hint;
    auto print = [&game, &recorder, &hint] {
        std::cout << hint.Dumped(DumpGame(*game, recorder->Last())).dump() << '\n';
    };
    PlayMoves(*game, args->moves, [&](const MoveToken& token) {
        if (token.kind == MoveToken::Kind::hint) {
            const NinjaController* mission = game->Mission();
            hint.Ask(mission != nullptr ? &mission->State() : nullptr);
        }
        if (args->trace) {
            print();
        }
    });
    if (!args->trace || args->moves.empty()) {
        print();
    }

    if (!args->record.empty()) {
        std::string error;
        if (!SaveRecordingFile(args->record, FinishRecording(*game, *recorder), error)) {
            std::cerr << "quon play: " << error << '\n';
            return kBadData;
        }
    }
    return 0;
}

}  // namespace quon::app
