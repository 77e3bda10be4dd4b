#include "frontend/mixer_audio.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace quon::frontend {
namespace {

// A mono 16-bit WAV of `frames` samples.
void WriteWav(const std::filesystem::path& path, int rate, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 100) * 300));
}

class MixerAudioTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / "quon_frontend_sounds";
        std::filesystem::create_directories(dir_);
        WriteWav(dir_ / "beep.wav", 22050, 22050);
        SDL_setenv("SDL_AUDIODRIVER", GetParam(), 1);
    }
    void TearDown() override { SDL_setenv("SDL_AUDIODRIVER", "", 1); }
    std::filesystem::path dir_;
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
    const auto dir = std::filesystem::temp_directory_path() / "quon_frontend_pitch";
    std::filesystem::create_directories(dir);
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

}  // namespace
}  // namespace quon::frontend
