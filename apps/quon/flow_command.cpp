// quon flow [--data-dir DIR] [--content DIR] [--seed N] [--trace] --moves "TOKENS"
// The whole game headless from the splash screen: the saved game in DIR (a fresh game when
// there is none; the hubs write it there as they open), tokens fed through the window's input
// path, and one JSON line of the game's state: after every token with --trace, else at the end.
// Without --data-dir nothing is read or written. Exit 1 when a save of the run failed.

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
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/screen_kit.hpp"

namespace quon::app {

namespace {

constexpr int kBadData = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage =
    "usage: quon flow [--data-dir DIR] [--content DIR] [--seed N] [--trace] --moves \"TOKENS\"\n"
    "  TOKENS: every quon play token, and press:NAME drag:FROM>TO key:C key:H key:I key:P key:S key:Y key:Z\n"
    "          type:TEXT (into the text field being edited; _ types a space)";

struct FlowArgs {
    std::filesystem::path dataDir;
    std::filesystem::path content = engine::DefaultContentFolder(QUON_SOURCE_DIR "/content");
    std::uint64_t seed = 0;
    bool trace = false;
    std::vector<FlowToken> moves;
};

int Problem(const std::string& what) {
    std::cerr << "quon flow: " << what << '\n' << kUsage << '\n';
    return kBadUsage;
}

// 0 when the arguments are good, else the exit code after saying what is wrong.
int ParseArgs(int argc, char** argv, FlowArgs& args) {
    std::set<std::string_view> given;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--trace") {
            args.trace = true;
            continue;
        }
        if (arg != "--data-dir" && arg != "--content" && arg != "--seed" && arg != "--moves") {
            return Problem("unknown argument '" + std::string(arg) + "'");
        }
        if (i + 1 >= argc) return Problem(std::string(arg) + " needs a value");
        if (!given.insert(arg).second) return Problem(std::string(arg) + " given twice");
        const std::string_view value = argv[++i];
        if (arg == "--data-dir") {
            args.dataDir = value;
        } else if (arg == "--content") {
            args.content = value;
        } else if (arg == "--seed") {
            const std::optional<std::uint64_t> seed = ParseSeed(value);
            if (!seed) return Problem("--seed wants a whole number >= 0, got '" + std::string(value) + "'");
            args.seed = *seed;
        } else {
            std::string error;
            std::optional<std::vector<FlowToken>> moves = ParseFlowTokens(value, error);
            if (!moves) return Problem(error);
            args.moves = std::move(*moves);
        }
    }
    return 0;
}

}  // namespace

int RunFlow(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::cout << kUsage << '\n';
        return 0;
    }
    FlowArgs args;
    if (const int bad = ParseArgs(argc, argv, args); bad != 0) return bad;
    GameOptions options;
    options.contentDir = args.content;
    options.engine.seed = args.seed;
    // The menu screens are laid out landscape, as the window opens.
    options.engine.screenSize = screens::kScreenSize;
    if (!args.dataDir.empty()) {
        auto folder = std::make_unique<engine::FileDataFolder>(args.dataDir);
        // The hubs write the saved game there: not while a window (or another flow) plays it.
        if (const engine::IoResult locked = folder->Lock(); !locked) {
            std::cerr << "quon flow: " << locked.error << '\n';
            return kBadData;
        }
        options.engine.dataFolder = std::move(folder);
    }
    ContentErrors errors;
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        for (const ContentError& error : errors) std::cerr << error.ToString() << '\n';
        return kBadData;
    }
    StartFlow(*game);
    auto print = [&game] { std::cout << DumpFlow(*game).dump() << '\n'; };
    for (const FlowToken& token : args.moves) {
        std::string error;
        if (!PlayFlowToken(*game, token, error)) return Problem(error);
        if (args.trace) print();
    }
    if (!args.trace || args.moves.empty()) print();
    // The run went as asked, but the player's progress did not reach the file.
    if (const std::string& failed = game->keeper().LastFailedSave(); !failed.empty()) {
        std::cerr << "quon flow: " << failed << '\n';
        return kBadData;
    }
    return 0;
}

}  // namespace quon::app
