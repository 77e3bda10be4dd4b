#pragma once

#include <functional>
#include <string>

#include "engine/audio.hpp"
#include "engine/canvas.hpp"
#include "engine/scene_object.hpp"

namespace quon {

class QuonLevelMapper;

// The options panel of the hub and the splash: music volume, effects volume and game speed
// sliders, each change stored at once in the preferences, and the fullscreen switch. The panel is
// this component's object.
class OptionsMenu : public engine::Component {
public:
    std::string MUSIC_VOLUME = "MusicVolume";
    std::string SFX_VOLUME = "SFXVolume";
    std::string GAME_SPEED = "GameSpeed";

    engine::SceneObject* resumeButton = nullptr;
    engine::SceneObject* exitButton = nullptr;
    engine::SceneObject* exitConfirm = nullptr;  // "Exit the game?" over the panel
    engine::SceneObject* fullscreenButton = nullptr;  // its caption says the state
    engine::Slider* musicSlider = nullptr;
    engine::Slider* sfxSlider = nullptr;
    engine::Slider* gSpeedSlider = nullptr;
    engine::Audio* musicPlayer = nullptr;
    // The screen that opened the panel: asked to hide it on Close (without one, it hides itself).
    std::function<void()> hubController;
    QuonLevelMapper* levelMapper = nullptr;

    void ShowMenu();
    // Blinks the resume button; 0.4 s later the sliders stop saving and the panel hides.
    void HideMenu();
    void Close();
    // The first press asks to confirm; pressed again while it asks (its confirm button, or
    // Return), blinks the exit button and quits the game.
    void Exit();
    void CancelExit();
    bool ExitAsked() const;
    // Escape and the pad's B: the question first, else the panel.
    void Back();
    void ToggleFullscreen();
    // The keys of a shown panel: Escape is Back, Return is Exit. False (nothing taken) while the
    // panel is hidden, so the screen under it reads its own keys.
    bool TakeKeys(const engine::InputSnapshot& input);
    bool Shown() const;

    void LoadMusicVolume();
    void SaveMusicVolume(float vol);
    void LoadSFXVolume();
    void SaveSFXVolume(float vol);
    void LoadGameSpeed();
    void SaveGameSpeed();

protected:
    void Awake() override;
    void Update() override;

private:
    void Blink(const std::string& vfx, engine::SceneObject* button, float scale);
};

}  // namespace quon
