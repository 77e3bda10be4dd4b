/*
 * Turns a volume request into small steps: a request only stores its start, target and speed and
 * raises a flag, and Update does the work from then on. Its branches are tried in a fixed order,
 * plain fade, fade and stop, track change, so one kind moves per tick. The player is kept as a
 * pointer and must outlive the fade.
 */
#include "progress/volume_tuner.hpp"

namespace quon {

void VolumeTuner::ChangeVolume(engine::Audio& player, float start, float finish, float fadeSpeed) {
    mplayer = &player;
    speed = fadeSpeed;
    sv = {start, 0};
    fv = {finish, 0};
    process = true;
}

void VolumeTuner::ChangeVolumeAndStop(engine::Audio& player, float start, float finish,
                                      float fadeSpeed) {
    mplayer = &player;
    speed = fadeSpeed;
    sv = {start, 0};
    fv = {finish, 0};
    processAndStop = true;
}

void VolumeTuner::SetNewTrack(engine::Audio& player, const std::string& clip, float finishVolume,
                              float fadeSpeed) {
    mplayer = &player;
    newClip = clip;
    speed = fadeSpeed;
    // The fade-out starts from the volume the player has now, so the level does not jump.
    sv = {player.musicVolume(), 0};
    fvTemp = {0, 0};
    fv = {0, 0};
    fv2 = {finishVolume, 0};
    processRestart = true;
    // A change asked for while the last one fades in still has its own track to start.
    switchedTrack = false;
}

bool VolumeTuner::StepPlainFade(float dt) {
    // A speed of 0.5 and a 0.02 second frame move the volume by 0.01.
    sv = engine::MoveTowards(sv, fv, dt * speed);
    if (mplayer != nullptr) mplayer->SetMusicVolume(sv.x);
    return SamePoint(sv, fv);
}

void VolumeTuner::Update(float dt) {
    if (process) {
        if (StepPlainFade(dt)) process = false;
    } else if (processAndStop) {
        if (StepPlainFade(dt)) {
            processAndStop = false;
            if (mplayer != nullptr) mplayer->StopMusic();
        }
    } else if (processRestart) {
        if (!SamePoint(sv, fvTemp)) {
            sv = engine::MoveTowards(sv, fvTemp, dt * speed);
            if (mplayer != nullptr) mplayer->SetMusicVolume(sv.x);
        } else if (SamePoint(fv, fv2)) {
            processRestart = false;
            switchedTrack = false;
        } else {
            // The flag lets the clip start once, after the fade-out; without it every fade-in tick
            // would restart the track.
            if (!switchedTrack && mplayer != nullptr) {
                mplayer->SetMusicClip(newClip);
                mplayer->PlayMusic();
                switchedTrack = true;
            }
            fv = engine::MoveTowards(fv, fv2, dt * speed);
            if (mplayer != nullptr) mplayer->SetMusicVolume(fv.x);
        }
    }
}

}  // namespace quon
