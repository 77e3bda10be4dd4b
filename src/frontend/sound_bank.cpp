#include "frontend/sound_bank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "engine/bounded_file.hpp"

namespace quon::frontend {
namespace {

constexpr const char* kMusicExtensions[] = {".ogg", ".wav", ".flac", ".mp3"};
constexpr engine::FileKind kSoundFile{"sound file", kMaxSoundFileBytes};

// The mixer's output: what every effect clip is converted to.
struct DeviceFormat {
    int frequency = 0;
    int channels = 0;
};
std::optional<DeviceFormat> Device() {
    DeviceFormat d;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&d.frequency, &format, &d.channels) || format != AUDIO_S16SYS || d.channels <= 0 ||
        d.frequency <= 0)
        return std::nullopt;
    return d;
}

// Bytes of `seconds` of the mixer's 16-bit output.
double DeviceBytes(const DeviceFormat& d, double seconds) {
    return seconds * d.frequency * d.channels * static_cast<double>(sizeof(std::int16_t));
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// How long the samples of a PCM or float WAV file last, read from its chunks alone; none, with
// `problem` saying why, for anything else. Every chunk up to the samples must lie within the
// bytes: the decoder allocates what a chunk claims, so a header saying 4 GB of samples in a
// file of a few kilobytes is refused here, before it gets that far.
std::optional<double> WavSeconds(const engine::Bytes& bytes, std::string& problem) {
    const std::uint8_t* b = bytes.data();
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        problem = "an effect clip must hold WAV data";
        return std::nullopt;
    }
    std::uint32_t frameBytes = 0, rate = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t length = Le32(b + at + 4);
        const std::size_t body = at + 8;
        if (length > bytes.size() - body) {
            problem = "its WAV chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                      " bytes, more than the file holds";
            return std::nullopt;
        }
        if (std::memcmp(b + at, "fmt ", 4) == 0 && length >= 16) {
            const std::uint16_t tag = Le16(b + body);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) {
                problem = "its WAV data is compressed (format " + std::to_string(tag) + "); an effect clip must be PCM";
                return std::nullopt;
            }
            rate = Le32(b + body + 4);
            frameBytes = Le16(b + body + 12);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (frameBytes == 0 || rate == 0) {
                problem = "its WAV data has no usable format before its samples";
                return std::nullopt;
            }
            return static_cast<double>(length) / frameBytes / rate;
        }
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    problem = "its WAV data holds no samples";
    return std::nullopt;
}

// An effect clip from PCM WAV data, refused before the mixer decodes and converts it whole when
// it is anything else (a compressed stream of a few bytes can decode to gigabytes) or lasts past
// kMaxEffectSeconds.
ChunkPtr LoadEffect(const engine::Bytes& bytes, std::string& problem) {
    const std::optional<double> seconds = WavSeconds(bytes, problem);
    if (!seconds) return nullptr;
    if (*seconds > kMaxEffectSeconds) {
        problem = "lasts " + std::to_string(std::lround(*seconds)) + " s, longer than the " +
                  std::to_string(std::lround(kMaxEffectSeconds)) + " s an effect clip may";
        return nullptr;
    }
    ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!chunk) problem = std::string("not playable (") + Mix_GetError() + ")";
    return chunk;
}

// A copy of a 16-bit clip played faster (pitch > 1) or slower, by linear interpolation. The
// mixer converts every clip to the device format at load, which we open as 16-bit.
ChunkPtr Resample(const Mix_Chunk& source, float pitch) {
    const std::optional<DeviceFormat> device = Device();
    if (!device) return nullptr;
    const int channels = device->channels;
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    const std::size_t in_frames = source.alen / (sizeof(std::int16_t) * channels);
    if (in_frames < 2) return nullptr;
    const auto out_frames = static_cast<std::size_t>(static_cast<double>(in_frames - 1) / pitch) + 1;
    const std::size_t bytes = out_frames * channels * sizeof(std::int16_t);
    if (static_cast<double>(bytes) > DeviceBytes(*device, kMaxEffectSeconds)) return nullptr;
    auto* out = static_cast<std::int16_t*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (std::size_t f = 0; f < out_frames; ++f) {
        const double at = static_cast<double>(f) * pitch;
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

std::filesystem::path SoundBank::Find(const std::string& name, bool music) {
    static constexpr const char* kEffectExtensions[] = {".wav"};
    std::error_code ec;
    for (const auto& folder : folders_) {
        for (const char* ext : music ? std::span<const char* const>(kMusicExtensions)
                                     : std::span<const char* const>(kEffectExtensions)) {
            auto path = folder / (name + ext);
            // Whatever is there: the bounded read refuses what is not a regular file.
            if (std::filesystem::exists(path, ec)) return path;
        }
    }
    return {};
}

void SoundBank::Report(const std::string& name, const std::string& problem) {
    if (reported_.insert(name).second) {
        std::cerr << "quon: sound \"" << name << "\" " << problem << "; it stays silent\n";
    }
}

std::optional<engine::Bytes> SoundBank::Read(const std::string& name, bool music, std::filesystem::path& path) {
    path = Find(name, music);
    if (path.empty()) {
        Report(name, "not found");
        return std::nullopt;
    }
    std::string problem;
    std::optional<engine::Bytes> bytes = engine::ReadBoundedBytes(path, kSoundFile, problem);
    if (!bytes) Report(name, "at " + path.string() + ": " + problem);
    return bytes;
}

Mix_Music* SoundBank::Music(const std::string& name) {
    auto it = music_.find(name);
    if (it == music_.end()) {
        Track track;
        std::filesystem::path path;
        if (auto bytes = Read(name, true, path)) {
            // Streamed from the bytes, which stay with the track.
            track.bytes = std::move(*bytes);
            track.music.reset(Mix_LoadMUS_RW(
                SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size())), 1));
            const double seconds = track.music ? Mix_MusicDuration(track.music.get()) : 0;
            if (!track.music) {
                Report(name, "at " + path.string() + ": not playable (" + Mix_GetError() + ")");
            } else if (seconds > kMaxMusicSeconds) {
                Report(name, "at " + path.string() + ": lasts " + std::to_string(std::lround(seconds)) + " s, longer than the " +
                                 std::to_string(std::lround(kMaxMusicSeconds)) + " s a track may");
                track = {};
            }
        }
        it = music_.emplace(name, std::move(track)).first;
    }
    return it->second.music.get();
}

Mix_Chunk* SoundBank::Effect(const std::string& name, float pitch) {
    const int step = std::clamp(static_cast<int>(std::lround(pitch / kPitchStep)), 1, 80);
    const int natural = static_cast<int>(std::lround(1.0f / kPitchStep));
    auto key = std::make_pair(name, step);
    if (auto it = effects_.find(key); it != effects_.end()) return it->second.get();

    ChunkPtr chunk;
    if (step == natural) {
        std::filesystem::path path;
        if (auto bytes = Read(name, false, path)) {
            std::string problem;
            chunk = LoadEffect(*bytes, problem);
            if (!chunk) Report(name, "at " + path.string() + ": " + problem);
        }
    } else if (Mix_Chunk* base = Effect(name, 1.0f)) {
        chunk = Resample(*base, static_cast<float>(step) * kPitchStep);
        // Too long a copy at this pitch: the clip plays at its own.
        if (!chunk) return base;
    }
    return effects_.emplace(std::move(key), std::move(chunk)).first->second.get();
}

}  // namespace quon::frontend
