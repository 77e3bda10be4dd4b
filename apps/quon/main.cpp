#include <csignal>
#include <cstring>
#include <initializer_list>
#include <iostream>

#include "commands.hpp"

namespace {

struct Subcommand {
  const char* name;
  quon::app::Command run;
};

// Add a subcommand here when its file lands; the window is the default.
const std::initializer_list<Subcommand> kSubcommands = {
    {"play", quon::app::RunPlay},
    {"replay", quon::app::RunReplay},
    {"save", quon::app::RunSave},
    {"flow", quon::app::RunFlow},
};

}  // namespace

int main(int argc, char** argv) {
  // Under `ulimit -f` a write past the limit would kill the game mid-save; ignored, the write
  // fails with EFBIG and the save reports it and removes its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc >= 2) {
    for (const auto& sub : kSubcommands) {
      if (std::strcmp(argv[1], sub.name) == 0) return sub.run(argc - 2, argv + 2);
    }
  }
#ifdef QUON_HAS_WINDOW
  return quon::app::RunWindow(argc - 1, argv + 1);
#else
  std::cerr << "quon: built without a window; use a subcommand (play, save, replay, flow)\n";
  return 2;
#endif
}
