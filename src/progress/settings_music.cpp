/*
 * Takes the stored volumes and game speed into use and starts, changes and stops music through
 * volumeTuner. The volumes should be loaded before a track starts, because maxMusicVolume is the
 * level the fades rise to or fall from. Without a music player the track methods do nothing, but
 * loading still records the values.
 */
#include "progress/settings_music.hpp"

#include "progress/settings.hpp"

namespace quon {

namespace {

constexpr float kFadeInSpeed = 0.6f;
constexpr float kFadeOutSpeed = 1.2f;
constexpr float kTrackChangeSpeed = 1;
constexpr float kSplashVolume = 0.5f;  // a volume never set by the player

}  // namespace

void SettingsAndMusic::LoadSoundVolumes(const engine::Preferences& preferences, std::ostream& messages) {
    // With no usable stored value only the fade target changes; the player's present volume is
    // left alone.
    if (std::optional<float> music = StoredSetting(preferences, kMusicVolumeKey, messages)) {
        maxMusicVolume = *music;
        if (musicPlayer != nullptr) musicPlayer->SetMusicVolume(maxMusicVolume);
    } else {
        maxMusicVolume = kSplashVolume;
    }
    currentSFXVolume = StoredSetting(preferences, kSFXVolumeKey, messages).value_or(kSplashVolume);
}

void SettingsAndMusic::LoadGameSpeed(const engine::Preferences& preferences, engine::Clock& clock,
                                     std::ostream& messages) {
    gameSpeedVolume = StoredSetting(preferences, kGameSpeedKey, messages).value_or(1);
    clock.SetTimeScale(gameSpeedVolume);
}

void SettingsAndMusic::StartTrack(const std::string& clip) {
    // Music already playing is not replaced here; ChangeTrack does that.
    if (musicPlayer == nullptr || musicPlayer->isMusicPlaying()) return;
    musicPlayer->SetMusicClip(clip);
    musicPlayer->SetMusicVolume(0);  // the fade starts from silence, not from the last volume
    volumeTuner.ChangeVolume(*musicPlayer, 0, maxMusicVolume, kFadeInSpeed);
    musicPlayer->PlayMusic();
}

void SettingsAndMusic::ChangeTrack(const std::string& clip) {
    if (musicPlayer == nullptr) return;
    volumeTuner.SetNewTrack(*musicPlayer, clip, maxMusicVolume, kTrackChangeSpeed);
}

void SettingsAndMusic::StopMusic() {
    if (musicPlayer == nullptr) return;
    // The fade begins at maxMusicVolume, not at whatever level an unfinished fade has reached.
    volumeTuner.ChangeVolumeAndStop(*musicPlayer, maxMusicVolume, 0, kFadeOutSpeed);
}

void SettingsAndMusic::StartGameMusic(engine::Random& random) {
    // An empty list has no valid index to pick; with 3 tracks the pick has to be 0, 1 or 2.
    if (gamePlayTracks.empty()) return;
    const int pick = random.Range(0, static_cast<int>(gamePlayTracks.size()));
    ChangeTrack(gamePlayTracks[static_cast<std::size_t>(pick)]);
}

void SettingsAndMusic::StartCampaignMusic() {
    // A clip that is already set is left running, so coming back does not restart it.
    if (musicPlayer != nullptr && musicPlayer->musicClip() != track01) ChangeTrack(track01);
}

void SettingsAndMusic::ReStartTutorialMusic() {
    if (musicPlayer != nullptr && musicPlayer->musicClip() != tutorialTrack) ChangeTrack(tutorialTrack);
}

}  // namespace quon
