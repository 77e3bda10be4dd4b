#include "progress/options_menu.hpp"

#include <iostream>

#include "engine/engine.hpp"
#include "progress/flash_effects.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/settings.hpp"

namespace quon {

namespace {

constexpr float kPanelDefault = 1;  // what a slider shows for a setting never stored
constexpr float kHideDelay = 0.4f;
constexpr float kBlinkSeconds = 1;

float Value(const engine::Slider* slider, float fallback) {
    return slider != nullptr ? slider->value() : fallback;
}

// Setting without notifying keeps a load from running the save listeners already on the slider.
void Show(engine::Slider* slider, float value) {
    if (slider != nullptr) slider->SetValueWithoutNotify(value);
}

// Puts the stored setting on its slider; what the slider then holds (the stored value when
// there is no slider).
float ShowStored(const engine::Preferences& preferences, engine::Slider* slider, const std::string& key,
                 const QuonLevelMapper* keeper) {
    const float stored = StoredSetting(preferences, key, keeper != nullptr ? *keeper->messages : std::cerr)
                             .value_or(kPanelDefault);
    Show(slider, stored);
    // Read back from the slider, so the mapper gets what the panel shows should that differ from
    // the stored value.
    return Value(slider, stored);
}

// Runs on after HideMenu has returned, so the sliders and the panel object must still exist when
// the wait ends.
engine::Sequence HideAfterBlink(engine::Slider* music, engine::Slider* sfx, engine::SceneObject& panel) {
    co_await engine::Wait(kHideDelay);
    // The listeners stay on during the wait, so a slider moved in that time is still saved.
    if (music != nullptr) music->onValueChanged.RemoveAllListeners();
    if (sfx != nullptr) sfx->onValueChanged.RemoveAllListeners();
    panel.SetActive(false);
}

}  // namespace

void OptionsMenu::Awake() {
    // Must come before the loads, which copy the volumes into the mapper and report through its
    // message stream.
    levelMapper = QuonLevelMapper::Find(engine());
    LoadMusicVolume();
    LoadSFXVolume();
    // The speed slider saves every change for as long as the panel lives.
    if (gSpeedSlider != nullptr) gSpeedSlider->onValueChanged.AddListener([this](float) { SaveGameSpeed(); });
}

void OptionsMenu::ShowMenu() {
    object().SetActive(true);
    CancelExit();
    musicPlayer = levelMapper != nullptr ? levelMapper->musicPlayer : &engine().audio();
    LoadMusicVolume();
    LoadSFXVolume();
    if (musicSlider != nullptr) {
        musicSlider->onValueChanged.RemoveAllListeners();
        musicSlider->onValueChanged.AddListener([this](float v) { SaveMusicVolume(v); });
    }
    if (sfxSlider != nullptr) {
        sfxSlider->onValueChanged.RemoveAllListeners();
        sfxSlider->onValueChanged.AddListener([this](float v) { SaveSFXVolume(v); });
    }
    SaveMusicVolume(Value(musicSlider, kPanelDefault));
    SaveSFXVolume(Value(sfxSlider, kPanelDefault));
    LoadGameSpeed();
}

void OptionsMenu::HideMenu() {
    Blink("BlueLongButton", resumeButton, 18);
    StartSequence(HideAfterBlink(musicSlider, sfxSlider, object()));
}

void OptionsMenu::Close() {
    if (hubController) {
        hubController();
    } else {
        HideMenu();
    }
}

void OptionsMenu::Update() {
    if (fullscreenButton != nullptr) {
        engine::SetText(fullscreenButton->FindChild("label"), engine().fullscreen() ? "FULLSCREEN: ON" : "FULLSCREEN: OFF");
    }
}

void OptionsMenu::ToggleFullscreen() { engine().AskFullscreen(!engine().fullscreen()); }

bool OptionsMenu::Shown() const { return object().activeInHierarchy(); }

bool OptionsMenu::TakeKeys(const engine::InputSnapshot& input) {
    if (!Shown()) return false;
    using engine::Key;
    if (input.KeyPressed(Key::Escape)) {
        Back();
    } else if (input.KeyPressed(Key::Return) || input.KeyPressed(Key::KeypadEnter)) {
        Exit();
    }
    return true;
}

void OptionsMenu::Exit() {
    // A panel without the question quits at once.
    if (exitConfirm != nullptr && !ExitAsked()) {
        exitConfirm->SetActive(true);
        return;
    }
    Blink("BlueLongButtonOpaque", exitButton, 15);
    engine().Quit();
}

void OptionsMenu::CancelExit() { engine::SetActive(exitConfirm, false); }

bool OptionsMenu::ExitAsked() const { return exitConfirm != nullptr && exitConfirm->activeSelf(); }

void OptionsMenu::Back() {
    if (ExitAsked()) {
        CancelExit();
    } else {
        Close();
    }
}

void OptionsMenu::LoadMusicVolume() {
    const float volume = ShowStored(engine().preferences(), musicSlider, MUSIC_VOLUME, levelMapper);
    if (levelMapper != nullptr) levelMapper->maxMusicVolume = volume;
}

void OptionsMenu::SaveMusicVolume(float vol) {
    engine().preferences().SetFloat(MUSIC_VOLUME, vol);
    if (musicPlayer != nullptr) musicPlayer->SetMusicVolume(vol);
    if (levelMapper != nullptr) levelMapper->maxMusicVolume = vol;
}

void OptionsMenu::LoadSFXVolume() {
    const float volume = ShowStored(engine().preferences(), sfxSlider, SFX_VOLUME, levelMapper);
    if (levelMapper != nullptr) levelMapper->currentSFXVolume = volume;
}

void OptionsMenu::SaveSFXVolume(float vol) {
    engine().preferences().SetFloat(SFX_VOLUME, vol);
    if (levelMapper != nullptr) levelMapper->currentSFXVolume = vol;
}

void OptionsMenu::LoadGameSpeed() {
    const float speed = ShowStored(engine().preferences(), gSpeedSlider, GAME_SPEED, levelMapper);
    if (levelMapper != nullptr) levelMapper->gameSpeedVolume = speed;
    // Unlike the volume loads, this one also takes effect at once, through the clock's time scale.
    engine().clock().SetTimeScale(speed);
}

void OptionsMenu::SaveGameSpeed() {
    // Reads the slider itself, which is why the listener can ignore the value it is passed.
    const float speed = Value(gSpeedSlider, kPanelDefault);
    engine().preferences().SetFloat(GAME_SPEED, speed);
    if (levelMapper != nullptr) levelMapper->gameSpeedVolume = speed;
    engine().clock().SetTimeScale(speed);
}

void OptionsMenu::Blink(const std::string& vfx, engine::SceneObject* button, float scale) {
    if (button == nullptr) return;
    // The effect templates live with the shared presentation holder; without one, no blink.
    if (FlashEffects* flashes = engine().FindComponent<FlashEffects>()) {
        if (engine().templates().Has(vfx)) flashes->OneTimeBlinkVFX(vfx, *button, scale, kBlinkSeconds, false);
    }
}

}  // namespace quon
