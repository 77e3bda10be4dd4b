/*
 * Checks how sound volumes, game speed and window values are read from the preferences, changed in
 * the options panel and applied to the audio player and the clock. The first tests drive a
 * VolumeTuner by hand, frame by frame, and the later ones let a whole test world run so that the
 * keeper does it. Fades advance with the time passed per frame, so expected lengths are worked out
 * from the volume distance divided by the speed. Stored values go through the preferences, which
 * have to be filled before the keeper loads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/engine.hpp"
#include "progress/flash_effects.hpp"
#include "progress/ninja_sounds.hpp"
#include "progress/options_menu.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/settings.hpp"
#include "progress/volume_tuner.hpp"
#include "progress_fixtures.hpp"

namespace quon {
namespace {

constexpr float kDt = 1.0f / 60;

// Runs the tuner until no fade is running (or `maxFrames` pass); returns the frames it took.
int RunTuner(VolumeTuner& tuner, float dt = kDt, int maxFrames = 10000) {
    int frames = 0;
    // Each kind of fade has its own flag, so a fade is over only when none of the three is set.
    // The frame limit turns a fade that never ends into a failed check instead of a hanging test.
    while ((tuner.process || tuner.processAndStop || tuner.processRestart) && frames < maxFrames) {
        tuner.Update(dt);
        ++frames;
    }
    return frames;
}

// ---- The volume tuner ----

TEST(VolumeTuner, PlainFadeReachesItsTarget) {
    engine::RecordingAudio player;
    VolumeTuner tuner;
    // The arguments are the start, the target and the change per second. Going from 0 to 0.5 at
    // 0.6 per second takes 0.83 s, about 50 frames.
    tuner.ChangeVolume(player, 0, 0.5f, 0.6f);
    const int frames = RunTuner(tuner);
    EXPECT_NEAR(frames, 0.5 / 0.6 * 60, 1.0);
    EXPECT_NEAR(player.musicVolume(), 0.5f, 1e-5);
    EXPECT_FALSE(tuner.process);
}

TEST(VolumeTuner, FadeAndStopStopsThePlayer) {
    engine::RecordingAudio player;
    player.SetMusicClip("track01");
    player.PlayMusic();
    VolumeTuner tuner;
    tuner.ChangeVolumeAndStop(player, 0.5f, 0, 1.2f);
    // The fade from 0.5 to 0 at 1.2 per second needs about 25 frames. After one of them the volume
    // is near 0.48, so the player must still be running.
    tuner.Update(kDt);
    EXPECT_TRUE(player.isMusicPlaying());
    RunTuner(tuner);
    EXPECT_FALSE(player.isMusicPlaying());
    EXPECT_FLOAT_EQ(player.musicVolume(), 0);
}

// Plays a track change to the end and returns the volumes seen, one per frame.
std::vector<float> TrackChange(VolumeTuner& tuner, engine::RecordingAudio& player) {
    std::vector<float> volumes;
    while (tuner.process || tuner.processAndStop || tuner.processRestart) {
        tuner.Update(kDt);
        volumes.push_back(player.musicVolume());
        // Keeps a track change that never finishes from filling memory without end.
        if (volumes.size() > 10000) break;
    }
    return volumes;
}

TEST(VolumeTuner, TrackChangeFadesOutThenInOnTheNewClip) {
    engine::RecordingAudio player;
    player.SetMusicClip("gamePlay01");
    player.SetMusicVolume(0.5f);
    player.PlayMusic();
    VolumeTuner tuner;
    tuner.SetNewTrack(player, "track01", 0.8f, 1);
    // Starts far from 0, so the check below fails if the clip is exchanged before a single frame
    // on the old track was seen.
    float lastOldVolume = 1;
    int framesOnOldTrack = 0;
    for (; framesOnOldTrack < 1000; ++framesOnOldTrack) {
        tuner.Update(kDt);
        // Leaving before the volume is stored keeps lastOldVolume at the last value that belonged
        // to the old clip.
        if (player.musicClip() != "gamePlay01") break;
        lastOldVolume = player.musicVolume();
    }
    EXPECT_NEAR(lastOldVolume, 0, 1e-5) << "the old track is faded out first";
    // From 0.5 down to 0 at 1 per second is half a second, 30 frames.
    EXPECT_NEAR(framesOnOldTrack, 30, 1);
    TrackChange(tuner, player);
    EXPECT_EQ(player.musicClip(), "track01");
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_NEAR(player.musicVolume(), 0.8f, 1e-5);
    // The mark has to be cleared at the end, or the next track change would begin as if its clip
    // had already been exchanged.
    EXPECT_FALSE(tuner.switchedTrack);
}

TEST(VolumeTuner, ASecondTrackChangeDuringTheFadeInStartsItsOwnTrack) {
    engine::RecordingAudio player;
    player.SetMusicClip("gamePlay01");
    player.SetMusicVolume(0.5f);
    player.PlayMusic();
    VolumeTuner tuner;
    tuner.SetNewTrack(player, "track01", 0.8f, 1);
    // Runs just to the exchange of the clips, so the second change below arrives in the middle of
    // the fade-in.
    for (int i = 0; i < 1000 && player.musicClip() != "track01"; ++i) {
        tuner.Update(kDt);
    }
    for (int i = 0; i < 12; ++i) {
        tuner.Update(kDt);  // track01 is fading in
    }
    // Twelve frames at 1 per second add about 0.2. The track has to be audible here, or going down
    // to 0 afterwards would prove nothing.
    ASSERT_GT(player.musicVolume(), 0.1f);
    tuner.SetNewTrack(player, "tutorialTrack", 0.6f, 1);
    const std::vector<float> volumes = TrackChange(tuner, player);
    EXPECT_EQ(player.musicClip(), "tutorialTrack");
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_NEAR(player.musicVolume(), 0.6f, 1e-5);
    // The volumes were collected only after the second request, so the low point cannot be left
    // over from the first fade-out.
    EXPECT_LE(*std::min_element(volumes.begin(), volumes.end()), 1e-6f) << "track01 goes down to 0 first";
}

// The parameter says which fade is interrupted: true for one that stops the player at its end,
// false for a plain one.
class TrackChangeDuringFade : public testing::TestWithParam<bool> {};

TEST_P(TrackChangeDuringFade, EndsAsWithoutTheFade) {
    const bool stops = GetParam();
    engine::RecordingAudio player;
    player.SetMusicClip("track01");
    player.SetMusicVolume(0.2f);
    player.PlayMusic();
    VolumeTuner tuner;
    if (stops) {
        tuner.ChangeVolumeAndStop(player, 0.2f, 0, 1.2f);
    } else {
        tuner.ChangeVolume(player, 0.2f, 0.5f, 0.6f);
    }
    // One frame makes sure that the fade is under way when the track change arrives. Leftovers of
    // it must not stop the new track or pull the volume to the old target.
    tuner.Update(kDt);
    tuner.SetNewTrack(player, "tutorialTrack", 0.5f, 1);
    const std::vector<float> volumes = TrackChange(tuner, player);
    EXPECT_EQ(player.musicClip(), "tutorialTrack");
    EXPECT_TRUE(player.isMusicPlaying());
    EXPECT_NEAR(player.musicVolume(), 0.5f, 1e-5);
    EXPECT_LE(*std::min_element(volumes.begin(), volumes.end()), 1e-6f) << "down to 0 first";
}

INSTANTIATE_TEST_SUITE_P(Fades, TrackChangeDuringFade, testing::Bool(),
                         [](const auto& p) { return p.param ? "FadeThatStops" : "PlainFade"; });

// ---- The keeper's music ----

TEST(KeeperMusic, WithoutStoredSettingsTheSplashAimsAtHalf) {
    test::KeeperWorld world;
    // Differs from the default of 0.5, so the test can tell a player left alone from one that was
    // set to the default.
    world.audio->SetMusicVolume(0.9f);
    world.keeper->LoadSoundVolumes();
    EXPECT_FLOAT_EQ(world.keeper->maxMusicVolume, 0.5f);
    EXPECT_FLOAT_EQ(world.keeper->currentSFXVolume, 0.5f);
    EXPECT_FLOAT_EQ(world.audio->musicVolume(), 0.9f) << "the player is left alone";

    world.keeper->StartTutorialMusic();
    // Long enough for the music to arrive at maxMusicVolume, which is where the keeper's fades
    // end.
    world.Frames(120);
    EXPECT_EQ(world.audio->musicClip(), "tutorialTrack");
    EXPECT_NEAR(world.audio->musicVolume(), 0.5f, 1e-5);
}

TEST(KeeperMusic, StoredSettingsAreTaken) {
    test::KeeperWorld world;
    world.engine->preferences().SetFloat(kMusicVolumeKey, 0.3f);
    world.engine->preferences().SetFloat(kSFXVolumeKey, 0.7f);
    world.engine->preferences().SetFloat(kGameSpeedKey, 1.5f);
    world.keeper->LoadSoundVolumes();
    world.keeper->LoadGameSpeed();
    EXPECT_FLOAT_EQ(world.keeper->maxMusicVolume, 0.3f);
    // Unlike a default, a stored music volume is also given to the player at once.
    EXPECT_FLOAT_EQ(world.audio->musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(world.keeper->currentSFXVolume, 0.7f);
    EXPECT_FLOAT_EQ(world.engine->clock().timeScale(), 1.5f);
}

// The preferences file is the player's to edit: a value the game cannot use gives way to the
// default, and says so.
TEST(KeeperMusic, StoredSettingsOutOfRangeFallBackToTheDefaults) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct Case {
        const char* key;
        float stored;
    } cases[] = {
        {kMusicVolumeKey, kNaN}, {kMusicVolumeKey, 1.5f}, {kSFXVolumeKey, -0.1f}, {kSFXVolumeKey, kInf},
        {kGameSpeedKey, 0},      {kGameSpeedKey, -kInf},  {kGameSpeedKey, 1e9f},  {kGameSpeedKey, kNaN},
    };
    // A new world for each case keeps messages and settings of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        test::KeeperWorld world;
        // Should a refused music volume still reach the player, this value would change.
        world.audio->SetMusicVolume(0.9f);
        world.engine->preferences().SetFloat(c.key, c.stored);
        world.keeper->LoadSoundVolumes();
        world.keeper->LoadGameSpeed();
        // Only one key is stored per case and the others are absent, so the defaults are expected
        // for all settings whichever key was bad.
        EXPECT_FLOAT_EQ(world.keeper->maxMusicVolume, 0.5f);
        EXPECT_FLOAT_EQ(world.audio->musicVolume(), 0.9f);
        EXPECT_FLOAT_EQ(world.keeper->currentSFXVolume, 0.5f);
        EXPECT_FLOAT_EQ(world.engine->clock().timeScale(), 1);
        EXPECT_NE(world.messages.str().find(std::string(c.key) + " = "), std::string::npos) << world.messages.str();
        EXPECT_NE(world.messages.str().find("the default is used"), std::string::npos);
    }
}

TEST(WindowSettings, StoredValuesTheWindowCanUse) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct Case {
        const char* key;
        float stored;
        // Empty when the stored value must be refused.
        std::optional<float> taken;
    } cases[] = {
        {kWindowWidthKey, 1600, 1600.0f},    {kWindowHeightKey, 64, 64.0f},     {kWindowWidthKey, 16384, 16384.0f},
        {kWindowWidthKey, 63, std::nullopt}, {kWindowHeightKey, 1e6f, std::nullopt},
        {kWindowWidthKey, 800.5f, std::nullopt}, {kWindowHeightKey, kNaN, std::nullopt},
        {kFullscreenKey, 0, 0.0f},           {kFullscreenKey, 1, 1.0f},        {kFullscreenKey, 0.5f, std::nullopt},
        {kFullscreenKey, 2, std::nullopt},
    };
    // 64 and 16384 are accepted as sizes, while 63 and 1000000 are refused, and so is 800.5
    // because a size has to be a whole number. The fullscreen flag takes exactly 0 or 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        engine::MemoryPreferences preferences;
        preferences.SetFloat(c.key, c.stored);
        std::ostringstream messages;
        EXPECT_EQ(StoredSetting(preferences, c.key, messages), c.taken);
        // A message must appear exactly when the value is refused, so this fails both for a silent
        // refusal and for a complaint about a good value.
        EXPECT_EQ(messages.str().find("the default is used") != std::string::npos, !c.taken) << messages.str();
    }
    engine::MemoryPreferences empty;
    std::ostringstream messages;
    // A key that was never stored gives the same empty result as a refused one, but without a
    // message, since nothing is wrong with it.
    EXPECT_EQ(StoredSetting(empty, kFullscreenKey, messages), std::nullopt);
    EXPECT_TRUE(messages.str().empty());
}

TEST(KeeperMusic, CampaignMusicChangesOnlyAnotherTrack) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    keeper.StartMusic();
    world.Frames(120);
    // Counting starts shows a restart of the same clip, which comparing clip names would miss.
    const int starts = world.audio->musicStarts();
    keeper.StartCampaignMusic();
    world.Frames(120);
    EXPECT_EQ(world.audio->musicStarts(), starts) << "track01 already plays";

    // With a single entry in the list there is just one track that StartGameMusic can take.
    keeper.gamePlayTracks = {"gamePlay02"};
    keeper.StartGameMusic();
    world.Frames(120);
    EXPECT_EQ(world.audio->musicClip(), "gamePlay02");
    keeper.StartCampaignMusic();
    // Few enough frames that the old track is still fading, so its clip must still be set while
    // its volume has already dropped.
    world.Frames(15);
    EXPECT_EQ(world.audio->musicClip(), "gamePlay02") << "the mission track fades out first";
    EXPECT_LT(world.audio->musicVolume(), 0.5f);
    world.Frames(120);
    EXPECT_EQ(world.audio->musicClip(), "track01");
    EXPECT_NEAR(world.audio->musicVolume(), keeper.maxMusicVolume, 1e-5);
}

TEST(KeeperMusic, GameSpeedScalesFades) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    keeper.StartMusic();
    world.Frames(120);
    // Set only after the music has reached its volume, so the doubled time applies to the fade-out
    // alone.
    world.engine->clock().SetTimeScale(2);
    keeper.StopMusic();
    int frames = 0;
    // The music stops when the fade reaches 0, so the frames counted here are the length of the
    // fade. The limit ends the loop if it never stops.
    while (world.audio->isMusicPlaying() && frames < 600) {
        world.Frames(1);
        ++frames;
    }
    // 0.5 down to 0 at 1.2 per second of game time, game time running twice as fast.
    EXPECT_NEAR(frames * engine::Engine::kHeadlessDt, 0.5 / 1.2 / 2, 2 * engine::Engine::kHeadlessDt);
}

TEST(KeeperMusic, StoppedMusicStartsAgainFromSilence) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    keeper.StartMusic();
    world.Frames(120);
    keeper.StopMusic();
    world.Frames(120);
    ASSERT_FALSE(world.audio->isMusicPlaying());
    keeper.StartMusic();
    EXPECT_TRUE(world.audio->isMusicPlaying());
    EXPECT_EQ(world.audio->musicClip(), "track01");
    // The clip starts right away but at volume 0, and the next frame already raises it. Without
    // this the music would come back at full volume in one step.
    EXPECT_FLOAT_EQ(world.audio->musicVolume(), 0);
    world.Frames(1);
    EXPECT_GT(world.audio->musicVolume(), 0);
}

// ---- The options panel ----

struct Panel {
    // None of these pointers owns its object. The engine's scene does, so a panel must not be used
    // after its world is gone.
    OptionsMenu* menu;
    engine::Slider* music;
    engine::Slider* sfx;
    engine::Slider* speed;
};

Panel BuildPanel(engine::Engine& e) {
    // The guard lasts until the function returns, so the menu's sliders and resume button are set
    // before the guard ends.
    engine::Engine::BuildGuard guard(e);
    engine::SceneObject& root = e.CreateObject("options");
    auto slider = [&](const char* name, float max) {
        engine::Slider& s = e.CreateObject(name, root).AddComponent<engine::Slider>();
        s.maxValue = max;
        return &s;
    };
    // The speed slider goes up to 3 while the volumes end at 1, so a test can set a speed of 2.
    Panel p{nullptr, slider("music", 1), slider("sfx", 1), slider("speed", 3)};
    p.menu = &root.AddComponent<OptionsMenu>();
    p.menu->musicSlider = p.music;
    p.menu->sfxSlider = p.sfx;
    p.menu->gSpeedSlider = p.speed;
    p.menu->resumeButton = &e.CreateObject("resume", root);
    return p;
}

TEST(OptionsMenu, FirstOpeningStoresFullVolumes) {
    test::KeeperWorld world;
    // With nothing stored the keeper now has 0.5 for both volumes, so the 1 found below comes from
    // opening the panel.
    world.keeper->LoadSoundVolumes();
    Panel panel = BuildPanel(*world.engine);
    panel.menu->ShowMenu();
    EXPECT_FLOAT_EQ(panel.music->value(), 1);
    EXPECT_FLOAT_EQ(panel.sfx->value(), 1);
    const engine::Preferences& prefs = world.engine->preferences();
    // Opening the panel is enough to store the values, without any slider being moved. Player and
    // keeper follow in the same step.
    EXPECT_FLOAT_EQ(prefs.GetFloat(kMusicVolumeKey), 1);
    EXPECT_FLOAT_EQ(prefs.GetFloat(kSFXVolumeKey), 1);
    EXPECT_FLOAT_EQ(world.audio->musicVolume(), 1);
    EXPECT_FLOAT_EQ(world.keeper->maxMusicVolume, 1);
    EXPECT_FLOAT_EQ(world.keeper->currentSFXVolume, 1);
}

TEST(OptionsMenu, SliderChangesAreStoredAtOnceUntilHidden) {
    test::KeeperWorld world;
    Panel panel = BuildPanel(*world.engine);
    panel.menu->ShowMenu();
    panel.music->SetValue(0.25f);
    panel.sfx->SetValue(0.4f);
    panel.speed->SetValue(2);
    const engine::Preferences& prefs = world.engine->preferences();
    // No frame has run since the sliders were set, so the values must have been stored and applied
    // directly.
    EXPECT_FLOAT_EQ(prefs.GetFloat(kMusicVolumeKey), 0.25f);
    EXPECT_FLOAT_EQ(world.audio->musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(world.keeper->currentSFXVolume, 0.4f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(kGameSpeedKey), 2);
    EXPECT_FLOAT_EQ(world.engine->clock().timeScale(), 2);

    panel.menu->HideMenu();
    world.Frames(1);
    EXPECT_TRUE(panel.menu->object().activeSelf()) << "hidden only after the blink";
    world.Frames(30);  // 0.5 s of real time is 1 s of game time at speed 2
    EXPECT_FALSE(panel.menu->object().activeSelf());
    // Moving a slider of the hidden panel has to leave the stored volume at 0.25.
    panel.music->SetValue(0.9f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(kMusicVolumeKey), 0.25f);

    // BuildPanel sets no exit button, so quitting must work without one to blink.
    panel.menu->Exit();
    EXPECT_TRUE(world.engine->quitRequested());
}

// Stands in for the mission's presentation holder: keeps each flash asked for.
struct RecordedFlashes : FlashEffects {
    struct Flash {
        std::string vfx;
        // The name is copied, so it can be compared without going back to the scene object.
        std::string target;
        float scale;
        float duration;
        bool inherits;
    };
    std::vector<Flash> flashes;

    engine::SceneObject& OneTimeBlinkVFX(const std::string& vfx, engine::SceneObject& target, float scale,
                                         float duration, bool inherits) override {
        flashes.push_back({vfx, target.name(), scale, duration, inherits});
        // The interface has to return an object. No effect is made here, so the target itself
        // serves as the result.
        return target;
    }
};

TEST(OptionsMenu, ButtonsBlinkThroughTheScenesFlashEffects) {
    test::KeeperWorld world;
    Panel panel = BuildPanel(*world.engine);
    // Exit blinks this button, which the common panel does not have.
    panel.menu->exitButton = &world.engine->CreateObject("exit");
    panel.menu->HideMenu();  // no flash effects in the scene yet: no blink, no failure
    RecordedFlashes* recorded;
    {
        engine::Engine::BuildGuard guard(*world.engine);
        // Added after the first HideMenu, so the menu has to look for flash effects at the moment
        // a button is used. A search made once at the start would find nothing.
        recorded = &world.engine->CreateObject("prefabs").AddComponent<RecordedFlashes>();
    }
    // Both effect names are registered as templates that build nothing and give back the parent.
    for (const char* vfx : {"BlueLongButton", "BlueLongButtonOpaque"}) {
        world.engine->templates().Register(vfx, [](engine::SceneObject& parent) -> engine::SceneObject& { return parent; });
    }
    panel.menu->HideMenu();
    panel.menu->Exit();
    // Two, not three: the HideMenu call before the recorder existed left no entry. The size has to
    // be right before the entries are read by index.
    ASSERT_EQ(recorded->flashes.size(), 2u);
    EXPECT_EQ(recorded->flashes[0].vfx, "BlueLongButton");
    EXPECT_EQ(recorded->flashes[0].target, "resume");
    EXPECT_FLOAT_EQ(recorded->flashes[0].scale, 18);
    EXPECT_EQ(recorded->flashes[1].vfx, "BlueLongButtonOpaque");
    EXPECT_EQ(recorded->flashes[1].target, "exit");
    EXPECT_FLOAT_EQ(recorded->flashes[1].scale, 15);
    for (const RecordedFlashes::Flash& f : recorded->flashes) {
        EXPECT_FLOAT_EQ(f.duration, 1);
        EXPECT_FALSE(f.inherits);
    }
}

// ---- Effect sounds ----

TEST(NinjaSounds, EffectsPlayAtTheKeepersVolume) {
    test::KeeperWorld world;
    world.engine->preferences().SetFloat(kSFXVolumeKey, 0.5f);
    // The volume must be loaded before the first frame, since the sounds component takes it over
    // when it starts.
    world.keeper->LoadSoundVolumes();
    NinjaSounds* sounds;
    {
        engine::Engine::BuildGuard guard(*world.engine);
        sounds = &world.engine->CreateObject("sounds").AddComponent<NinjaSounds>();
    }
    world.Frames(1);  // Start takes the stored volume for the player
    sounds->PlayOneShot(sounds->wrongPlace, 1.2f);
    ASSERT_EQ(world.audio->effects().size(), 1u);
    EXPECT_EQ(world.audio->effects()[0].clip, "wrongPlace");
    EXPECT_FLOAT_EQ(world.audio->effects()[0].pitch, 1.2f);
    // The stored 0.5 counts twice, 0.5 * 0.5 = 0.25, while the pitch is passed on unchanged.
    EXPECT_FLOAT_EQ(world.audio->effects()[0].volume, 0.25f);
}

TEST(NinjaSounds, EveryClipHasASoundFile) {
    NinjaSounds sounds;
    QuonLevelMapper keeper;
    // The clip names come from newly made objects, so adding a default clip name to AllClips or
    // the game tracks brings it under this check without changing the test.
    std::vector<std::string> clips = sounds.AllClips();
    clips.insert(clips.end(), {keeper.track01, keeper.tutorialTrack, keeper.steam});
    clips.insert(clips.end(), keeper.gamePlayTracks.begin(), keeper.gamePlayTracks.end());
    const std::filesystem::path content = std::filesystem::path(QUON_SOURCE_DIR) / "content";
    for (const std::string& clip : clips) {
        bool found = false;
        for (const char* folder : {"sounds", "music"}) {
            for (const char* ext : {".wav", ".ogg"}) {
                // Any one of the four combinations of folder and ending is enough.
                found = found || std::filesystem::exists(content / folder / (clip + ext));
            }
        }
        // An expectation instead of an assertion, so one run lists all clips that have no file.
        EXPECT_TRUE(found) << clip;
    }
}

// ---- Where the preferences live ----

TEST(PreferencesFile, FollowsTheConfigFolder) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate what getenv returned. Afterwards the old
    // pointer is used just to tell whether the variable was set.
    const std::string saved = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(DefaultPreferencesFile(), std::filesystem::path("/tmp/cfg/quon/preferences.cfg"));
    ::setenv("XDG_CONFIG_HOME", "", 1);
    const char* home = std::getenv("HOME");
    // The expected path is built from HOME, so without it there is nothing to compare.
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(DefaultPreferencesFile(), std::filesystem::path(home) / ".config/quon/preferences.cfg");
    }
    // The environment belongs to the whole process, so the variable is put back for later tests,
    // and removed again if it was not set before.
    if (oldXdg != nullptr) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace quon
