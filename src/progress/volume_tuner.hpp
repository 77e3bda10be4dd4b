#pragma once

#include <string>

#include "engine/audio.hpp"
#include "engine/geometry.hpp"

namespace quon {

// Fades the music player in, out, or over to another track. Volumes travel as points whose x is
// the volume (y stays 0); the keeper ticks it every frame with game time, so the game speed
// scales every fade. A new request replaces the fields of the running fade.
class VolumeTuner {
public:
    engine::Audio* mplayer = nullptr;
    std::string newClip;
    float speed = 1;
    engine::Vec2 sv{};      // current volume of a fade
    engine::Vec2 fv{};      // target of a plain fade; during a track change, the fade-in volume
    engine::Vec2 fvTemp{};  // fade-out target of a track change
    engine::Vec2 fv2{};     // fade-in target of a track change
    bool process = false;
    bool processAndStop = false;
    bool processRestart = false;
    bool switchedTrack = false;

    void ChangeVolume(engine::Audio& player, float start, float finish, float fadeSpeed);
    // The same fade, and the player stops at its end.
    void ChangeVolumeAndStop(engine::Audio& player, float start, float finish, float fadeSpeed);
    // Fades the current track out to 0, then starts `clip` and fades it in to finishVolume.
    void SetNewTrack(engine::Audio& player, const std::string& clip, float finishVolume,
                     float fadeSpeed);

    // One frame of dt seconds of game time; only the first running kind of fade acts.
    void Update(float dt);

    // Points closer than this (squared distance) count as equal.
    static constexpr float kSqrEpsilon = 9.9999994e-11f;
    static bool SamePoint(engine::Vec2 a, engine::Vec2 b) { return (a - b).SqrLength() < kSqrEpsilon; }

private:
    // The step shared by the plain fades; true once the target is reached.
    bool StepPlainFade(float dt);
};

}  // namespace quon
