#include "frontend/mixer_audio.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quon::frontend {
namespace {

// A mono 16-bit WAV of `frames` samples; its data chunk claims `claimed` bytes when given, and
// its format tag is `tag`.
void WriteWav(const std::filesystem::path& path, int rate, int frames, std::uint32_t claimed = 0,
              std::uint16_t tag = 1) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(tag);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(claimed != 0 ? claimed : static_cast<std::uint32_t>(frames * 2));
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 100) * 300));
}

// A sound folder of the test's own in the temp folder, removed with it.
struct SoundFolder {
    explicit SoundFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~SoundFolder() { std::filesystem::remove_all(path); }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    std::filesystem::path path;
};

class MixerAudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        WriteWav(dir_ / "beep.wav", 22050, 22050);
        SDL_setenv("SDL_AUDIODRIVER", GetParam(), 1);
    }
    void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "", 1); }
    SoundFolder sounds_{"quon_frontend_sounds"};
    const std::filesystem::path& dir_ = sounds_.path;
};

// The game reads the player's state back (is the track playing?), so it must be the same with a
// sound device and without one.
TEST_P(MixerAudioTest, PlayerStateIsKeptWithOrWithoutADevice) {
    MixerAudio audio({dir_});
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.SetMusicClip("no_such_track");
    audio.PlayMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.musicClip(), "no_such_track");
    audio.SetMusicVolume(3);
    EXPECT_EQ(audio.musicVolume(), 1);
    audio.SetMusicVolume(-1);
    EXPECT_EQ(audio.musicVolume(), 0);
    audio.SetMusicClip("beep");
    EXPECT_FALSE(audio.isMusicPlaying());  // a new clip stops the old track
    audio.PlayMusic();
    audio.PlayEffect({"beep", 0.5f, 1.3f, std::nullopt});
    audio.PlayEffect({"no_such_effect", 1, 1, std::nullopt});
    audio.SetPaused(true);  // a minimised window: the track holds but is still the player's
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.PlayEffect({"beep", 1, 1, std::nullopt});
    audio.PlayMusic();
    audio.SetPaused(false);
    EXPECT_FALSE(audio.paused());
    audio.StopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

INSTANTIATE_TEST_SUITE_P(Drivers, MixerAudioTest, ::testing::Values("dummy", "no-such-driver"));

TEST(SoundBank, PitchResamplesTheClip) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const SoundFolder sounds("quon_frontend_pitch");
    const std::filesystem::path& dir = sounds.path;
    WriteWav(dir / "tone.wav", 22050, 22050);
    MixerAudio device({});  // opens the mixer the bank converts to
    ASSERT_TRUE(device.Open());
    SoundBank bank({dir});
    Mix_Chunk* normal = bank.Effect("tone", 1);
    Mix_Chunk* high = bank.Effect("tone", 2);
    Mix_Chunk* low = bank.Effect("tone", 0.5f);
    ASSERT_TRUE(normal && high && low);
    EXPECT_NEAR(high->alen, normal->alen / 2.0, 8);
    EXPECT_NEAR(low->alen, normal->alen * 2.0, 8);
    EXPECT_EQ(bank.Effect("tone", 1.01f), normal);  // pitches that close share one clip
    EXPECT_EQ(bank.Effect("missing", 2), nullptr);
}

// A player's sound file is refused before the mixer decodes it whole when it is past a cap,
// naming the file and the cap, and then stays silent.
TEST(SoundBank, RefusesSoundBombsBeforeDecodingThem) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("quon_sound_bombs_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A compressed stream (a few hundred bytes of it can decode to gigabytes) under a .wav name.
    std::ofstream(dir / "ogg_as_wav.wav", std::ios::binary) << "OggS" << std::string(4096, '\0');
    WriteWav(dir / "one_hertz.wav", 1, 50'000);  // 14 hours
    WriteWav(dir / "too_long.wav", 22050, 22050 * 11);
    WriteWav(dir / "claims_4gb.wav", 11025, 4000, 0xFF001E24);  // the decoder would allocate it all
    WriteWav(dir / "adpcm.wav", 11025, 4000, 0, 0x11);
    std::ofstream(dir / "huge.wav", std::ios::binary) << "RIFF";
    std::filesystem::resize_file(dir / "huge.wav", kMaxSoundFileBytes + 1);
    ASSERT_EQ(mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
    std::ofstream(dir / "just_ogg.ogg", std::ios::binary) << "OggS";  // effects are WAV files only
    struct Case {
        const char* name;
        bool music;
        const char* problem;
    } cases[] = {
        {"ogg_as_wav", false, "ogg_as_wav.wav: an effect clip must hold WAV data"},
        {"one_hertz", false, "one_hertz.wav: lasts 50000 s, longer than the 10 s an effect clip may"},
        {"too_long", false, "too_long.wav: lasts 11 s, longer than the 10 s"},
        {"claims_4gb", false, "claims_4gb.wav: its WAV chunk at byte 36 claims 4278197796 bytes, more than the file holds"},
        {"adpcm", false, "adpcm.wav: its WAV data is compressed (format 17); an effect clip must be PCM"},
        {"huge", false, "huge.wav: larger than the 16 MiB allowed for a sound file"},
        {"fifo", false, "fifo.wav: not a regular file"},
        {"just_ogg", false, "\"just_ogg\" not found"},
        {"huge", true, "huge.wav: larger than the 16 MiB allowed for a sound file"},
        {"one_hertz", true, "one_hertz.wav: lasts 50000 s, longer than the 3600 s a track may"},
    };
    MixerAudio device({});
    ASSERT_TRUE(device.Open());
    for (const Case& c : cases) {
        SoundBank bank({dir});
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.music ? static_cast<void*>(bank.Music(c.name)) : static_cast<void*>(bank.Effect(c.name, 1)),
                  nullptr)
            << c.name;
        EXPECT_EQ(bank.Effect(c.name, 0.5f), nullptr) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
        EXPECT_NE(said.find("it stays silent"), std::string::npos) << said;
    }
    // Within the caps a clip plays; its copy at a pitch that would take it past them plays at
    // its own pitch instead.
    WriteWav(dir / "long.wav", 22050, 22050 * 9);
    SoundBank bank({dir});
    Mix_Chunk* natural = bank.Effect("long", 1);
    ASSERT_NE(natural, nullptr);
    EXPECT_NE(bank.Effect("long", 1.5f), natural);
    EXPECT_EQ(bank.Effect("long", 0.5f), natural);
    std::filesystem::remove_all(dir);
    // The shipped tracks stream from the bytes read.
    SoundBank shipped({std::filesystem::path(QUON_SOURCE_DIR) / "content/music"});
    EXPECT_NE(shipped.Music("track01"), nullptr);
}

}  // namespace
}  // namespace quon::frontend
