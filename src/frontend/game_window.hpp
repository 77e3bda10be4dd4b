#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "frontend/input_events.hpp"
#include "frontend/scene_renderer.hpp"

namespace quon::frontend {

struct WindowOptions {
    std::string title = "Quon";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;            // fills the screen it opens on (F11 and Alt+Return toggle it)
    std::string icon_sprite = "hero";   // the window's icon, from content/sprites
    std::filesystem::path sprites_dir;  // content/sprites
    std::string font_path;              // a located, readable font file
    MotionLibrary motion;               // how animation states move
};

// SDL, the video and text libraries, for as long as it lives.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // False when SDL fell back to drawing off screen, where nobody could see or close a window
    // (unless SDL_VIDEODRIVER asked for that on purpose).
    bool hasDisplay() const;

private:
    bool ok_ = false;
    bool ttf_ = false;
    std::string error_;
};

// The game window: turns SDL events into engine input and draws the engine's state.
class GameWindow {
public:
    // Needs a live SdlSession. Empty with `error` set when the window or renderer cannot be made.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);

    // Feeds every waiting SDL event to the engine's input queue and keeps the engine's screen in
    // step with the window. False once the player asked to close the window.
    bool PumpEvents(engine::Engine& engine);

    // Draws a frame (not yet shown); dt is the real time since the last one.
    void Draw(const engine::Engine& engine, float dt);
    // Writes the drawn frame as a PNG, checked and renamed into place as a save is; call between Draw and Present.
    bool SavePng(const std::filesystem::path& path, std::string& error);
    void Present();
    // Follows the game's vertical-sync setting where the renderer can change it.
    void SetVsync(bool on);

    // The drawable's size in pixels (on a high-density screen more than the window's units).
    engine::Vec2 size() const;

    void ToggleFullscreen();
    bool fullscreen() const;
    // The window's size in screen units as it is, or was before it went fullscreen.
    struct Units {
        int w = 0;
        int h = 0;
    };
    Units windowedSize() const;

private:
    GameWindow(WindowPtr window, RendererPtr renderer, const WindowOptions& options);
    void SyncScreen(engine::Engine& engine);
    // Opens a game controller as it is plugged in (SDL reports those present at start the same way).
    void TrackController(const SDL_Event& event);
    // Mouse events come in window units; the engine's screen is in drawable pixels.
    engine::Vec2 PixelsPerUnit() const;

    WindowPtr window_;
    RendererPtr renderer_;
    MotionLibrary motion_;
    SpriteCache sprites_;
    TextCache text_;
    SceneRenderer scene_;
    engine::Vec2 synced_size_{0, 0};
    bool vsync_ = true;
    std::vector<ControllerPtr> controllers_;
    TriggersHeld triggers_;
    Units windowed_;
};

}  // namespace quon::frontend
