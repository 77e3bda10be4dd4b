#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "frontend/sound_bank.hpp"

namespace quon::frontend {

// The engine's audio service on SDL2_mixer. The player's state (clip, volume, playing) is kept
// here whether or not a sound device opened, so the game behaves the same on a machine without
// one (a CI runner, Xvfb); the device only follows that state. The device is opened when the
// first sound plays.
class MixerAudio : public engine::Audio {
public:
    // Clips are looked up by name in these folders (content/music, content/sounds).
    explicit MixerAudio(std::vector<std::filesystem::path> clip_folders);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the sound device if that was not tried yet; false when there is none.
    bool Open();

    void SetMusicClip(const std::string& clip) override;
    const std::string& musicClip() const override { return clip_; }
    void PlayMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    bool isMusicPlaying() const override { return playing_; }
    void PlayEffect(const engine::EffectShot& shot) override;
    void SetPaused(bool paused) override;
    bool paused() const override { return paused_; }

private:
    bool tried_ = false;
    bool open_ = false;
    SoundBank bank_;
    std::string clip_;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace quon::frontend
