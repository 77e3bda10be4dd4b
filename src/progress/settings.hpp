#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "engine/preferences.hpp"

namespace quon {

// Player settings kept in the preferences store (not in the saved game).
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kSFXVolumeKey = "SFXVolume";
inline constexpr const char* kGameSpeedKey = "GameSpeed";
// The window as the player last left it: its size in screen units while not fullscreen, and
// whether it was fullscreen (1) or not (0).
inline constexpr const char* kWindowWidthKey = "WindowWidth";
inline constexpr const char* kWindowHeightKey = "WindowHeight";
inline constexpr const char* kFullscreenKey = "Fullscreen";
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

// The game speed is the clock's time scale: at 0 nothing would ever happen again.
inline constexpr float kMinGameSpeed = 0.1f;
inline constexpr float kMaxGameSpeed = 8;

// The stored value of a setting, when it is one the game can use: volumes from 0 to 1, the game
// speed from kMinGameSpeed to kMaxGameSpeed, window sides as whole numbers from kMinWindowSide to
// kMaxWindowSide, fullscreen 0 or 1. None when nothing is stored; none too, with one line
// to `messages`, when the stored value is NaN, infinite or out of range (the file is the
// player's to edit), so that the reader falls back to its own default.
std::optional<float> StoredSetting(const engine::Preferences& preferences, std::string_view key,
                                   std::ostream& messages);

// Where the window game keeps its preferences file: $XDG_CONFIG_HOME/quon, else
// $HOME/.config/quon, else ./quon-config; the file is "preferences.cfg" in that folder.
std::filesystem::path DefaultPreferencesFile();

}  // namespace quon
