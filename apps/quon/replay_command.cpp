// quon replay FILE [--content DIR]
// Plays a recorded session headless and prints the mission dump it ends with, as one JSON
// line: a session recording (version 2) on the mission rules alone, a version 1 replay through
// the input path on fixed frames. A recording that holds the session's own dump and ends
// otherwise is reported (exit 1): the same seed and commands (or input log) must always give
// the same result.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commands.hpp"
#include "engine/content_location.hpp"
#include "engine/printable.hpp"
#include "mission/recording_file.hpp"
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
    if (AsksForHelp(argc, argv)) {
        std::cout << kUsage << '\n';
        return 0;
    }
    std::filesystem::path file;
    std::filesystem::path content = engine::DefaultContentFolder(QUON_SOURCE_DIR "/content");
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
    const std::optional<Recording> recording = LoadRecordingFile(file, error);
    if (!recording) {
        std::cerr << "quon replay: " << error << '\n';
        return kBadData;
    }
    // A version 1 replay plays through the mission view, which knows all of its dump; a session
    // recording plays on the rules, which leave the view's keys open.
    const auto* replay = std::get_if<Replay>(&*recording);
    const auto* session = std::get_if<SessionRecording>(&*recording);
    const std::optional<nlohmann::ordered_json> dump =
        replay != nullptr ? PlayReplay(*replay, content, error)
                          : PlaySessionRecording(*session, file.string(), content, error);
    if (!dump) {
        std::cerr << "quon replay: " << error << '\n';
        return kBadData;
    }
    std::cout << dump->dump() << '\n';
    const std::optional<nlohmann::ordered_json>& recorded = replay != nullptr ? replay->dump : session->dump;
    if (recorded && !EndedAlike(*recorded, *dump, replay != nullptr)) {
        std::cerr << "quon replay: " << engine::Printable(file.string())
                  << ": the replay ended otherwise than the recorded session\n";
        return kBadData;
    }
    return 0;
}

}  // namespace quon::app
