/*
 * Resolves a sound name to a file, loads it through SDL_mixer and keeps the result for the bank's
 * life. Music and Effect look in their own maps first and on a miss store what they got, even a
 * null, so a failed name is not searched for again. Effect builds its pitched variants with
 * Resample from the clip at natural pitch. The maps own what is returned, and nothing is erased
 * from them, so callers may hold the pointers while the bank lives.
 */
#include "frontend/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace quon::frontend {
namespace {

constexpr const char* kExtensions[] = {".ogg", ".wav", ".flac", ".mp3"};

// A copy of a 16-bit clip played faster (pitch > 1) or slower, by linear interpolation. The
// mixer converts every clip to the device format at load, which we open as 16-bit.
ChunkPtr Resample(const Mix_Chunk& source, float pitch) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0)
        return nullptr;
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    const std::size_t in_frames = source.alen / (sizeof(std::int16_t) * channels);
    if (in_frames < 2) return nullptr;
    // The last output frame must not read past the input: 101 frames at pitch 2 give 100 / 2 + 1 =
    // 51, and frame 50 reads position 100.
    const auto out_frames = static_cast<std::size_t>(static_cast<double>(in_frames - 1) / pitch) + 1;
    const std::size_t bytes = out_frames * channels * sizeof(std::int16_t);
    auto* out = static_cast<std::int16_t*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (std::size_t f = 0; f < out_frames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        // Stopping at in_frames - 2 keeps i + 1 inside the clip; the last frame is then reached
        // with t = 1.
        const auto i = std::min(static_cast<std::size_t>(at), in_frames - 2);
        const double t = std::min(at - static_cast<double>(i), 1.0);
        for (int c = 0; c < channels; ++c) {
            const double a = in[i * channels + c];
            const double b = in[(i + 1) * channels + c];
            out[f * channels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    // Mix_QuickLoad_RAW does not take the buffer; mark it allocated so Mix_FreeChunk frees it.
    ChunkPtr chunk(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes)));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;
    return chunk;
}

}  // namespace

SoundBank::SoundBank(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

std::filesystem::path SoundBank::Find(const std::string& name) {
    std::error_code ec;
    // Folder order comes before extension order: an .mp3 in the first folder wins over an .ogg in
    // the second.
    for (const auto& folder : folders_) {
        for (const char* ext : kExtensions) {
            auto path = folder / (name + ext);
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
    }
    return {};
}

void SoundBank::ReportMissing(const std::string& name) {
    if (reported_.insert(name).second) {
        std::cerr << "quon: sound \"" << name << "\" not found or not playable; it stays silent\n";
    }
}

Mix_Music* SoundBank::Music(const std::string& name) {
    auto it = music_.find(name);
    if (it == music_.end()) {
        MusicPtr music;
        if (auto path = Find(name); !path.empty()) music.reset(Mix_LoadMUS(path.string().c_str()));
        if (!music) ReportMissing(name);
        it = music_.emplace(name, std::move(music)).first;
    }
    return it->second.get();
}

Mix_Chunk* SoundBank::Effect(const std::string& name, float pitch) {
    // Nearby pitches share one clip: 1.26 / 0.05 rounds to step 25, played as 1.25. The clamp
    // limits pitch to 0.05 through 4.
    const int step = std::clamp(static_cast<int>(std::lround(pitch / kPitchStep)), 1, 80);
    const int natural = static_cast<int>(std::lround(1.0f / kPitchStep));
    auto key = std::make_pair(name, step);
    if (auto it = effects_.find(key); it != effects_.end()) return it->second.get();

    ChunkPtr chunk;
    if (step == natural) {
        if (auto path = Find(name); !path.empty()) chunk.reset(Mix_LoadWAV(path.string().c_str()));
        if (!chunk) ReportMissing(name);
    } else if (Mix_Chunk* base = Effect(name, 1.0f)) {
        chunk = Resample(*base, static_cast<float>(step) * kPitchStep);
    }
    return effects_.emplace(std::move(key), std::move(chunk)).first->second.get();
}

}  // namespace quon::frontend
