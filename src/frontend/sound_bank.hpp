#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/sdl_handles.hpp"

namespace quon::frontend {

// Sound clips by name, found as NAME.ogg/.wav/.flac/.mp3 under the content's music and sounds
// folders. A clip that is missing is reported once and then stays silent.
class SoundBank {
public:
    explicit SoundBank(std::vector<std::filesystem::path> folders);

    Mix_Music* Music(const std::string& name);
    // The effect clip resampled to play at the given pitch (1 = as recorded).
    Mix_Chunk* Effect(const std::string& name, float pitch);

private:
    std::filesystem::path Find(const std::string& name);
    void ReportMissing(const std::string& name);

    std::vector<std::filesystem::path> folders_;
    std::map<std::string, MusicPtr> music_;
    std::map<std::pair<std::string, int>, ChunkPtr> effects_;
    std::set<std::string> reported_;
};

// Pitch is applied in steps of this size, so a clip is resampled for a handful of pitches only.
inline constexpr float kPitchStep = 0.05f;

}  // namespace quon::frontend
