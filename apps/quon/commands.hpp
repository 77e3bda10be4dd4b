#pragma once

// Every subcommand of the quon executable takes the arguments after its name and returns the
// process exit code: 0 success, 1 bad data (a broken map or save), 2 bad usage.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quon::app {

using Command = int (*)(int argc, char** argv);

int RunWindow(int argc, char** argv);  // no subcommand: the game in a window
int RunEdit(int argc, char** argv);    // quon edit [MAP.json]: the map editor in a window
int RunPlay(int argc, char** argv);    // quon play MAP.json [--seed N] ...
int RunSave(int argc, char** argv);    // quon save show|make ...
int RunReplay(int argc, char** argv);  // quon replay FILE
int RunFlow(int argc, char** argv);    // quon flow [--data-dir DIR] --moves "TOKENS"

// --help or -h among a command's arguments: its usage is printed, whatever else is there.
inline bool AsksForHelp(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// A --seed value: a whole number >= 0 and nothing else, or none.
inline std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace quon::app
