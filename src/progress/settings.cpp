#include "progress/settings.hpp"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace quon {

std::optional<float> StoredSetting(const engine::Preferences& preferences, std::string_view key,
                                   std::ostream& messages) {
    if (!preferences.HasKey(key)) {
        return std::nullopt;
    }
    const float value = preferences.GetFloat(key);
    const bool speed = key == kGameSpeedKey;
    const float lo = speed ? kMinGameSpeed : 0;
    const float hi = speed ? kMaxGameSpeed : 1;
    if (std::isnan(value) || value < lo || value > hi) {
        messages << "preferences: " << key << " = " << value << " is not between " << lo << " and " << hi
                 << "; the default is used\n";
        return std::nullopt;
    }
    return value;
}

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
