#include <algorithm>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include "commands.hpp"

namespace {

struct Subcommand {
  const char* name;
  quon::app::Command run;
  const char* summary;  // one line of `quon --help`
};

// Add a subcommand here when its file lands; the window is the default.
const std::initializer_list<Subcommand> kSubcommands = {
    {"play", quon::app::RunPlay, "run a mission headless on a map and print its state as JSON"},
    {"replay", quon::app::RunReplay, "play a recorded session headless and print its end state"},
    {"save", quon::app::RunSave, "look into a saved game as JSON, or write one from JSON"},
    {"flow", quon::app::RunFlow, "the whole game headless from the splash screen, driven by tokens"},
#ifdef QUON_HAS_WINDOW
    {"edit", quon::app::RunEdit, "the map editor in a window, on a map file or a new map"},
#endif
};

bool IsHelp(const char* arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

void PrintCommands() {
  std::cout << "usage: quon [COMMAND] [ARGS...]\n\ncommands (each takes --help):\n";
  for (const auto& sub : kSubcommands) {
    std::cout << "  " << sub.name << std::string(8 - std::strlen(sub.name), ' ') << sub.summary << '\n';
  }
  std::cout << "  --version  print the version and exit\n\nwithout a command, the game in a window:\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Under `ulimit -f` a write past the limit would kill the game mid-save; ignored, the write
  // fails with EFBIG and the save reports it and removes its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc >= 2) {
    for (const auto& sub : kSubcommands) {
      if (std::strcmp(argv[1], sub.name) == 0) return sub.run(argc - 2, argv + 2);
    }
    if (std::strcmp(argv[1], "--version") == 0) {
      std::cout << "quon " QUON_VERSION "\n";
      return 0;
    }
  }
  // The window's own flags follow the commands in the help.
  const bool help = std::any_of(argv + 1, argv + argc, IsHelp);
  if (help) PrintCommands();
#ifdef QUON_HAS_WINDOW
  return quon::app::RunWindow(argc - 1, argv + 1);
#else
  if (help) return 0;
  std::cerr << "quon: built without a window; use a subcommand (play, save, replay, flow)\n";
  return 2;
#endif
}
