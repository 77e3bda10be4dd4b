#include "progress/settings.hpp"

#include <cstdlib>

namespace quon {

std::filesystem::path DefaultPreferencesFile() {
    namespace fs = std::filesystem;
    fs::path folder;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        folder = fs::path(xdg) / "quon";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = fs::path(home) / ".config" / "quon";
    } else {
        folder = "quon-config";
    }
    return folder / "preferences.cfg";
}

}  // namespace quon
