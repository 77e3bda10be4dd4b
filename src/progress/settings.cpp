/*
 * Checks stored player settings before use and works out where their file lives. A rejected value
 * is reported and treated like a missing one, so the caller needs just one fallback.
 */
#include "progress/settings.hpp"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace quon {
namespace {

struct Range {
    float lo = 0;
    float hi = 1;
    bool whole = false;
};

// Any key not named here gets the defaults of Range, 0 to 1 with fractions, so a new setting with
// other limits needs its own line.
Range RangeOf(std::string_view key) {
    if (key == kGameSpeedKey) return {kMinGameSpeed, kMaxGameSpeed, false};
    if (key == kWindowWidthKey || key == kWindowHeightKey) return {kMinWindowSide, kMaxWindowSide, true};
    if (key == kFullscreenKey) return {0, 1, true};
    return {};  // the volumes
}

}  // namespace

std::optional<float> StoredSetting(const engine::Preferences& preferences, std::string_view key,
                                   std::ostream& messages) {
    if (!preferences.HasKey(key)) {
        return std::nullopt;
    }
    const float value = preferences.GetFloat(key);
    const Range range = RangeOf(key);
    // NaN needs its own test because every comparison with it is false, so it would pass the range
    // checks. A window width of 800.5 is in range but fails the whole-number test.
    if (std::isnan(value) || value < range.lo || value > range.hi || (range.whole && value != std::floor(value))) {
        messages << "preferences: " << key << " = " << value << " is not " << (range.whole ? "a whole number " : "")
                 << "between " << range.lo << " and " << range.hi << "; the default is used\n";
        return std::nullopt;
    }
    return value;
}

std::filesystem::path DefaultPreferencesFile() {
    namespace fs = std::filesystem;
    fs::path folder;
    // A variable that is set but empty counts as unset.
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
