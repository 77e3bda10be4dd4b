#pragma once

#include <filesystem>

namespace quon {

// Player settings kept in the preferences store (not in the saved game).
inline constexpr const char* kMusicVolumeKey = "MusicVolume";
inline constexpr const char* kSFXVolumeKey = "SFXVolume";
inline constexpr const char* kGameSpeedKey = "GameSpeed";

// Where the window game keeps its preferences file: $XDG_CONFIG_HOME/quon, else
// $HOME/.config/quon, else ./quon-config; the file is "preferences.cfg" in that folder.
std::filesystem::path DefaultPreferencesFile();

}  // namespace quon
