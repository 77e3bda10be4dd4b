// quon replay FILE [--content DIR]
// Plays a recorded session headless and prints the mission dump it ends with, as one JSON
// line. A replay that holds the session's own dump and ends otherwise is reported (exit 1):
// the same seed and input log must always give the same result.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "commands.hpp"
#include "mission/replay.hpp"
#include "screens/headless_play.hpp"

namespace quon::app {

namespace {

constexpr int kBadData = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage = "usage: quon replay FILE [--content DIR]";

int Usage(const std::string& problem) {
    std::cerr << "quon replay: " << problem << '\n' << kUsage << '\n';
    return kBadUsage;
}

}  // namespace

int RunReplay(int argc, char** argv) {
    std::filesystem::path file;
    std::filesystem::path content = QUON_SOURCE_DIR "/content";
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--content") {
            if (i + 1 >= argc) return Usage("--content needs a value");
            content = argv[++i];
        } else if (arg.starts_with("--")) {
            return Usage("unknown option '" + std::string(arg) + "'");
        } else if (!file.empty()) {
            return Usage("one replay only, got '" + std::string(arg) + "' as well");
        } else {
            file = arg;
        }
    }
    if (file.empty()) return Usage("no replay given");

    std::string error;
    const std::optional<Replay> replay = LoadReplayFile(file, error);
    if (!replay) {
        std::cerr << "quon replay: " << error << '\n';
        return kBadData;
    }
    const std::optional<nlohmann::ordered_json> dump = PlayReplay(*replay, content, error);
    if (!dump) {
        std::cerr << "quon replay: " << error << '\n';
        return kBadData;
    }
    std::cout << dump->dump() << '\n';
    if (replay->dump && *replay->dump != *dump) {
        std::cerr << "quon replay: " << file.string()
                  << ": the replay ended otherwise than the recorded session\n";
        return kBadData;
    }
    return 0;
}

}  // namespace quon::app
