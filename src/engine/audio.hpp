#pragma once
// Audio service: one music player and one-shot effects. The window backend lives in the frontend.
#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace quon::engine {

struct EffectShot {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    std::optional<Vec3> worldPoint;  // set for a sound played at a place
};

class Audio {
public:
    virtual ~Audio() = default;
    // Music player.
    virtual void SetMusicClip(const std::string& clip) = 0;  // stops the current track
    virtual const std::string& musicClip() const = 0;
    virtual void PlayMusic() = 0;  // (re)starts the clip from the beginning, looping
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;  // clamped to 0..1
    virtual float musicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;
    // Effects.
    virtual void PlayEffect(const EffectShot& shot) = 0;
    // While the game is out of the player's sight, music and effects hold where they are and
    // effects played meanwhile are not heard; the player's state (clip, volume, playing) stays.
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;
};

// Headless backend: keeps the music state and records every effect played.
class RecordingAudio : public Audio {
public:
    void SetMusicClip(const std::string& clip) override;
    const std::string& musicClip() const override { return clip_; }
    void PlayMusic() override;
    void StopMusic() override { playing_ = false; }
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return volume_; }
    bool isMusicPlaying() const override { return playing_; }
    void PlayEffect(const EffectShot& shot) override { effects_.push_back(shot); }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    const std::vector<EffectShot>& effects() const { return effects_; }
    int musicStarts() const { return starts_; }
    void ClearEffects() { effects_.clear(); }

private:
    std::string clip_;
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    int starts_ = 0;
    std::vector<EffectShot> effects_;
};

}  // namespace quon::engine
