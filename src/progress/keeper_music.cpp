// The keeper's music requests and the player settings it holds.
#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/settings.hpp"

namespace quon {

namespace {

constexpr float kFadeInSpeed = 0.6f;
constexpr float kFadeOutSpeed = 1.2f;
constexpr float kTrackChangeSpeed = 1;
constexpr float kSplashVolume = 0.5f;  // a volume never set by the player

}  // namespace

// A stored volume is also passed to the music player at once. Without one, only the fade target is
// set to the default and the player's present volume is left as it is.
void QuonLevelMapper::LoadSoundVolumes() {
    const engine::Preferences& prefs = engine().preferences();
    if (std::optional<float> music = StoredSetting(prefs, kMusicVolumeKey, *messages)) {
        maxMusicVolume = *music;
        if (musicPlayer != nullptr) musicPlayer->SetMusicVolume(maxMusicVolume);
    } else {
        maxMusicVolume = kSplashVolume;
    }
    currentSFXVolume = StoredSetting(prefs, kSFXVolumeKey, *messages).value_or(kSplashVolume);
}

// The speed acts as the clock's time scale; without a stored setting it is 1.
void QuonLevelMapper::LoadGameSpeed() {
    gameSpeedVolume = StoredSetting(engine().preferences(), kGameSpeedKey, *messages).value_or(1);
    engine().clock().SetTimeScale(gameSpeedVolume);
}

// Does nothing while music plays, so repeated requests neither restart the track nor repeat the
// fade. ChangeTrack is the way to replace a running track.
void QuonLevelMapper::StartTrack(const std::string& clip) {
    if (musicPlayer == nullptr || musicPlayer->isMusicPlaying()) return;
    musicPlayer->SetMusicClip(clip);
    musicPlayer->SetMusicVolume(0);  // the fade starts from silence, not from the last volume
    volumeTuner.ChangeVolume(*musicPlayer, 0, maxMusicVolume, kFadeInSpeed);
    musicPlayer->PlayMusic();
}

void QuonLevelMapper::ChangeTrack(const std::string& clip) {
    if (musicPlayer == nullptr) return;
    volumeTuner.SetNewTrack(*musicPlayer, clip, maxMusicVolume, kTrackChangeSpeed);
}

void QuonLevelMapper::StartMusic() { StartTrack(track01); }

void QuonLevelMapper::StartTutorialMusic() { StartTrack(tutorialTrack); }

void QuonLevelMapper::StopMusic() {
    if (musicPlayer == nullptr) return;
    // The fade starts from maxMusicVolume, not from the volume the player has at this moment.
    volumeTuner.ChangeVolumeAndStop(*musicPlayer, maxMusicVolume, 0, kFadeOutSpeed);
}

void QuonLevelMapper::StartGameMusic() {
    if (gamePlayTracks.empty()) return;
    // The pick is used directly as an index, so the upper bound must be exclusive: three tracks
    // allow 0, 1 and 2. The empty list has to be ruled out before this.
    const int pick = engine().random().Range(0, static_cast<int>(gamePlayTracks.size()));
    ChangeTrack(gamePlayTracks[static_cast<std::size_t>(pick)]);
}

// The clip is compared first, so asking again while track01 is the current clip does not start it
// over.
void QuonLevelMapper::StartCampaignMusic() {
    if (musicPlayer != nullptr && musicPlayer->musicClip() != track01) ChangeTrack(track01);
}

void QuonLevelMapper::ReStartTutorialMusic() {
    if (musicPlayer != nullptr && musicPlayer->musicClip() != tutorialTrack) ChangeTrack(tutorialTrack);
}

}  // namespace quon
