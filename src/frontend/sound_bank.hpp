#pragma once

#include <filesystem>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/atomic_file.hpp"
#include "frontend/sdl_handles.hpp"

namespace quon::frontend {

// Sound clips by name under the content's music and sounds folders: music tracks as
// NAME.ogg/.wav/.flac/.mp3, streamed; effect clips as NAME.wav, WAV data decoded whole. A clip
// that is missing, or refused (past a cap below), is reported once and then stays silent.
class SoundBank {
public:
    explicit SoundBank(std::vector<std::filesystem::path> folders);

    Mix_Music* Music(const std::string& name);
    // The effect clip resampled to play at the given pitch (1 = as recorded).
    Mix_Chunk* Effect(const std::string& name, float pitch);

private:
    std::filesystem::path Find(const std::string& name, bool music);
    // The file's bytes and where it is, or none when it is missing or refused (reported).
    std::optional<engine::Bytes> Read(const std::string& name, bool music, std::filesystem::path& path);
    void Report(const std::string& name, const std::string& problem);

    struct Track {
        engine::Bytes bytes;  // the music streams from these
        MusicPtr music;
    };
    std::vector<std::filesystem::path> folders_;
    std::map<std::string, Track> music_;
    std::map<std::pair<std::string, int>, ChunkPtr> effects_;
    std::set<std::string> reported_;
};

// Pitch is applied in steps of this size, so a clip is resampled for a handful of pitches only.
inline constexpr float kPitchStep = 0.05f;

// A sound file is read whole within this size. An effect clip is decoded whole into memory, so
// it may last at most this long (its copy at a low pitch is longer: one past the effect's
// length plays at the natural pitch instead); a track streams, and may last at most this long.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{16} << 20;
inline constexpr double kMaxEffectSeconds = 10;
inline constexpr double kMaxMusicSeconds = 60 * 60;

}  // namespace quon::frontend
