/*
 * Keeps music state without sound: setting a clip stops playback, and PlayMusic without a clip
 * neither plays nor counts as a start.
 */
#include "engine/audio.hpp"

#include <algorithm>

namespace quon::engine {

void RecordingAudio::SetMusicClip(const std::string& clip) {
    clip_ = clip;
    playing_ = false;
}

void RecordingAudio::PlayMusic() {
    if (clip_.empty()) return;
    playing_ = true;
    ++starts_;
}

void RecordingAudio::SetMusicVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

}  // namespace quon::engine
