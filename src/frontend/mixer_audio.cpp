/*
 * Plays one looping music clip and overlapping effects through SDL2_mixer, with the sounds
 * supplied by the bank. The setters record the wanted state and touch the mixer only once it is
 * open. PlayMusic or an audible effect opens the device on demand, and music then starts with the
 * volume and pause recorded so far.
 */
#include "frontend/mixer_audio.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace quon::frontend {
namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

constexpr int kEffectChannels = 16;

}  // namespace

MixerAudio::MixerAudio(std::vector<std::filesystem::path> clip_folders) : bank_(std::move(clip_folders)) {}

bool MixerAudio::Open() {
    // A failed attempt is final: later calls return false at once and the message is not printed
    // again.
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "quon: no audio (" << SDL_GetError() << "); playing silently\n";
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        std::cerr << "quon: no audio device (" << Mix_GetError() << "); playing silently\n";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    open_ = true;
    return true;
}

MixerAudio::~MixerAudio() {
    // A failed Open has already undone its own steps.
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    bank_ = SoundBank({});  // free the clips while the mixer is still open
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Changing the clip leaves the music stopped; PlayMusic must follow to hear the new one.
void MixerAudio::SetMusicClip(const std::string& clip) {
    StopMusic();
    clip_ = clip;
}

void MixerAudio::PlayMusic() {
    playing_ = true;
    if (!Open()) return;
    Mix_HaltMusic();
    if (Mix_Music* music = clip_.empty() ? nullptr : bank_.Music(clip_)) {
        Mix_VolumeMusic(MixerVolume(volume_));
        Mix_PlayMusic(music, -1);
        if (paused_) Mix_PauseMusic();
    }
}

void MixerAudio::StopMusic() {
    playing_ = false;
    if (open_) Mix_HaltMusic();
}

void MixerAudio::SetMusicVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(MixerVolume(volume_));
}

void MixerAudio::PlayEffect(const engine::EffectShot& shot) {
    // Effects asked for while paused are dropped, not queued. Open comes last so that a silent
    // shot does not open the device.
    if (shot.clip.empty() || shot.volume <= 0 || paused_ || !Open()) return;
    Mix_Chunk* chunk = bank_.Effect(shot.clip, shot.pitch);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Volume belongs to the channel and would otherwise carry over from its previous effect. The
    // channel is negative when none of the 16 is free.
    if (channel >= 0) Mix_Volume(channel, MixerVolume(shot.volume));
}

void MixerAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

}  // namespace quon::frontend
