#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "progress/volume_tuner.hpp"

namespace quon {

// The player's volumes and game speed as the game runs with them, and the music player with its
// tracks and fades.
class SettingsAndMusic {
public:
    engine::Audio* musicPlayer = nullptr;  // none: no music is asked for
    VolumeTuner volumeTuner;
    std::string track01 = "track01";  // menu and hub track
    std::string tutorialTrack = "tutorialTrack";
    std::vector<std::string> gamePlayTracks{"gamePlay01", "gamePlay02", "gamePlay03"};
    std::string steam = "steam";  // hub door sound
    float maxMusicVolume = 0.5f;
    float currentSFXVolume = 1;
    float gameSpeedVolume = 1;

    // The stored volumes; one the player never set is the splash's.
    void LoadSoundVolumes(const engine::Preferences& preferences, std::ostream& messages);
    // The game speed preference into gameSpeedVolume and the clock's time scale.
    void LoadGameSpeed(const engine::Preferences& preferences, engine::Clock& clock, std::ostream& messages);

    void StartMusic() { StartTrack(track01); }
    void StartTutorialMusic() { StartTrack(tutorialTrack); }
    void StopMusic();
    // One of the mission tracks, picked by `random`.
    void StartGameMusic(engine::Random& random);
    void StartCampaignMusic();
    void ReStartTutorialMusic();
    // A frame of the running fade, in game time.
    void TickMusic(float deltaTime) { volumeTuner.Update(deltaTime); }

private:
    void StartTrack(const std::string& clip);
    void ChangeTrack(const std::string& clip);
};

}  // namespace quon
