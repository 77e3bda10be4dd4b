// quon play MAP.json [--seed N] [--content DIR]
// Runs the mission scene headless on a map, lets one second of game time pass so the set-up
// completes, and prints the mission dump as one JSON line.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "commands.hpp"
#include "level/content_error.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_controller.hpp"
#include "screens/game.hpp"

namespace quon::app {

namespace {

constexpr double kSetUpSeconds = 1.0;
constexpr int kBadData = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage = "usage: quon play MAP.json [--seed N] [--content DIR]";

struct PlayArgs {
    std::filesystem::path map;
    std::uint64_t seed = 0;
    std::filesystem::path content = QUON_SOURCE_DIR "/content";
};

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Prints what is wrong and gives none on a bad command line.
std::optional<PlayArgs> ParseArgs(int argc, char** argv) {
    PlayArgs args;
    bool haveMap = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" || arg == "--content") {
            if (!hasValue) {
                std::cerr << "quon play: " << arg << " needs a value\n" << kUsage << '\n';
                return std::nullopt;
            }
            const std::string_view value = argv[++i];
            if (arg == "--content") {
                args.content = value;
            } else if (auto seed = ParseSeed(value)) {
                args.seed = *seed;
            } else {
                std::cerr << "quon play: --seed wants a whole number >= 0, got '" << value
                          << "'\n";
                return std::nullopt;
            }
        } else if (arg.starts_with("--")) {
            std::cerr << "quon play: unknown option '" << arg << "'\n" << kUsage << '\n';
            return std::nullopt;
        } else if (haveMap) {
            std::cerr << "quon play: one map only, got '" << arg << "' as well\n" << kUsage << '\n';
            return std::nullopt;
        } else {
            args.map = arg;
            haveMap = true;
        }
    }
    if (!haveMap) {
        std::cerr << "quon play: no map given\n" << kUsage << '\n';
        return std::nullopt;
    }
    return args;
}

int ReportErrors(const ContentErrors& errors) {
    for (const ContentError& error : errors) {
        std::cerr << error.ToString() << '\n';
    }
    return kBadData;
}

}  // namespace

int RunPlay(int argc, char** argv) {
    const std::optional<PlayArgs> args = ParseArgs(argc, argv);
    if (!args) {
        return kBadUsage;
    }
    ContentErrors errors;
    GameOptions options;
    options.contentDir = args->content;
    options.engine.seed = args->seed;
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        return ReportErrors(errors);
    }
    std::optional<MapDescription> map = game->content().LoadMapFile(args->map, errors);
    if (!map || !errors.empty()) {
        return ReportErrors(errors);
    }
    game->StartMission(std::move(*map));
    game->RunFor(kSetUpSeconds);
    const NinjaController* mission = game->Mission();
    if (mission == nullptr) {
        std::cerr << "quon play: the mission scene did not start\n";
        return kBadData;
    }
    std::cout << DumpMission(*mission).dump() << '\n';
    return 0;
}

}  // namespace quon::app
