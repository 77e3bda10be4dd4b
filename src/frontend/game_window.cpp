/*
 * Runs the game's window on SDL: start-up, events, drawing, presenting and screenshots. An
 * SdlSession has to be up before Open, which builds the window, the renderer and the caches that
 * draw with it. Each frame PumpEvents turns SDL events into engine input, Draw renders the scene
 * and Present shows it. SDL gives window sizes and mouse positions in window units but draws in
 * pixels, so the code converts between the two.
 */
#include "frontend/game_window.hpp"

#include "frontend/input_events.hpp"

#include <filesystem>
#include <optional>

#include "engine/atomic_file.hpp"

namespace quon::frontend {
namespace {

// Without a graphics device (a server, Xvfb in CI) an OpenGL context is itself a software
// rasteriser that loads some 80 MB of compiler libraries; SDL's own software renderer draws
// this game faster at a fifth of the memory.
bool HasGraphicsDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0"}) {
        // The error_code overload returns false on failure instead of throwing, so a node that
        // cannot be examined counts as absent.
        if (std::filesystem::exists(node, ec)) return true;
    }
    return false;
#else
    return true;
#endif
}

constexpr int kIconSide = 64;

// data1 holds the pointer that OpenByteSink stored, so this works only on streams made there.
engine::Bytes& SinkBytes(SDL_RWops* stream) { return *static_cast<engine::Bytes*>(stream->hidden.unknown.data1); }

// An SDL stream that collects what is written to it, so an image is encoded whole in memory
// and then written as any other file of the game is (checked, synced, renamed into place).
SDL_RWops* OpenByteSink(engine::Bytes& bytes) {
    // The stream borrows `bytes`, which must outlive it. A null return means SDL could not
    // allocate the stream.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) { return static_cast<Sint64>(SinkBytes(self).size()); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // A zero offset from the current position or the end is how SDL asks for the position, and
        // here that is the size. Any other seek fails with SDL_SetError's -1.
        if (offset == 0 && whence != RW_SEEK_SET) return static_cast<Sint64>(SinkBytes(self).size());
        return SDL_SetError("a byte sink only appends");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        const auto* from = static_cast<const Uint8*>(data);
        SinkBytes(self).insert(SinkBytes(self).end(), from, from + size * count);
        // SDL expects the number of objects written, not bytes: size 4 and count 10 append 40
        // bytes and return 10.
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        // Frees the stream alone; the collected bytes remain with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

// Failures are kept in error_ with ok_ left unset, not thrown. The destructor therefore still runs
// after a failed start and shuts SDL down.
SdlSession::SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    // Records that TTF_Quit is owed, since it must not be called if TTF_Init failed.
    ttf_ = true;
    // A game without a pad still plays, so a controller subsystem that will not start is no error.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    ok_ = true;
}

bool SdlSession::hasDisplay() const {
    // Any value of the variable counts as a display, even "dummy" or "offscreen": an explicit
    // choice of driver overrides the check below.
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

SdlSession::~SdlSession() {
    // SDL_ttf is closed before SDL itself, the reverse of the start order.
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

// The caches and the scene take renderer_.get(), so renderer_ must be declared before them in the
// class: members are initialised in declaration order, whatever the order of this list.
GameWindow::GameWindow(WindowPtr window, RendererPtr renderer, const WindowOptions& options)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      motion_(options.motion),
      sprites_(renderer_.get(), options.sprites_dir),
      text_(renderer_.get(), options.font_path),
      scene_(renderer_.get(), sprites_, text_, motion_) {}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    // The hints must be set before the window and renderer are created, because SDL reads them at
    // that point.
    if (!HasGraphicsDevice()) {
        // Plain hints: SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still win.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI |
                               (options.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, windowFlags));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const Uint32 flags = (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, flags));
    // If the first choice fails, SDL's software renderer is tried, without the vsync flag, before
    // giving up.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GameWindow> out(new GameWindow(std::move(window), std::move(renderer), options));
    out->vsync_ = options.vsync;
    // Keeps the requested size, so a window opened fullscreen has something to return to.
    out->windowed_ = {options.width, options.height};
    // An unusable font is fatal: returning here destroys the window and renderer through their
    // owners, with the reason in `error`.
    if (!out->text_.Check(error)) return nullptr;
    // A window without its icon still plays; the sprite cache has said why it could not be drawn.
    if (SurfacePtr icon = out->sprites_.SquarePicture(options.icon_sprite, kIconSide))
        SDL_SetWindowIcon(out->window_.get(), icon.get());
    return out;
}

// The size in pixels, which on a high-density screen is larger than the window's size in units.
engine::Vec2 GameWindow::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool GameWindow::fullscreen() const {
    // SDL's desktop fullscreen flag includes this bit, so the test covers both fullscreen modes.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GameWindow::ToggleFullscreen() {
    const bool going = !fullscreen();
    // The size must be read before the switch; afterwards SDL would report the fullscreen size.
    if (going) SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
    SDL_SetWindowFullscreen(window_.get(), going ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    // A window that opened fullscreen has no windowed size of SDL's own to go back to.
    if (!going) SDL_SetWindowSize(window_.get(), windowed_.w, windowed_.h);
}

GameWindow::Units GameWindow::windowedSize() const {
    if (fullscreen()) return windowed_;
    Units now;
    SDL_GetWindowSize(window_.get(), &now.w, &now.h);
    return now;
}

engine::Vec2 GameWindow::PixelsPerUnit() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const engine::Vec2 pixels = size();
    // A zero size would divide by zero or scale positions to nothing, so the scale falls back to
    // 1. Otherwise a window 800 units wide with 1600 pixels gives 2.
    if (w <= 0 || h <= 0 || pixels.x <= 0 || pixels.y <= 0) return {1, 1};
    return {pixels.x / static_cast<float>(w), pixels.y / static_cast<float>(h)};
}

void GameWindow::SyncScreen(engine::Engine& engine) {
    const engine::Vec2 now = size();
    // The engine gets a resize event only when the pixel size really changed, so calling this
    // twice per pump costs little.
    if (now == synced_size_) return;
    synced_size_ = now;
    engine.SetScreen(now);
    engine.inputQueue().Push(engine::InputEvent::Resize(now, engine.clock().realTime()));
}

void GameWindow::TrackController(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id, hence the different lookup below. A pad that cannot be opened is left out.
        if (ControllerPtr pad{SDL_GameControllerOpen(event.cdevice.which)}) controllers_.push_back(std::move(pad));
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(controllers_, [&](const ControllerPtr& pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) == event.cdevice.which;
        });
    }
}

bool GameWindow::PumpEvents(engine::Engine& engine) {
    // The ask names the wanted mode, so the window toggles only when it is not already in it.
    if (const std::optional<bool> asked = engine.TakeFullscreenAsk(); asked && *asked != fullscreen()) ToggleFullscreen();
    engine.ReportFullscreen(fullscreen());
    // Synced before the loop so the engine knows the current size before new input, and again
    // after it to catch resizes handled while polling.
    SyncScreen(engine);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The loop carries on after a quit, so the remaining events are still drained and `open`
        // is returned at the end.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) scene_.TargetsLost();
        switch (ToWindowAction(event)) {
            case WindowAction::ToggleFullscreen:
                ToggleFullscreen();
                // Skips the rest of the loop, so the event that toggled the mode does not also
                // reach the game as input.
                continue;
            case WindowAction::PauseSound:
                engine.audio().SetPaused(true);
                break;
            case WindowAction::ResumeSound:
                engine.audio().SetPaused(false);
                break;
            case WindowAction::None:
                break;
        }
        // Resizes are taken from the renderer's size below, which also covers high-density screens.
        if (event.type == SDL_WINDOWEVENT) continue;
        TrackController(event);
        auto input = ToInputEvent(event, size(), engine.clock().realTime(), triggers_);
        if (!input) continue;
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION) {
            // SDL gives mouse positions in window units and the engine works in pixels: at a scale
            // of 2, x 400 becomes 800.
            const engine::Vec2 scale = PixelsPerUnit();
            input->position = {input->position.x * scale.x, input->position.y * scale.y};
        }
        engine.inputQueue().Push(*input);
    }
    SyncScreen(engine);
    return open;
}

void GameWindow::Draw(const engine::Engine& engine, float dt) {
    // The scene covers the whole window, so nothing is cleared first.
    scene_.Draw(engine, dt);
}

// Reads back what has been rendered, so it belongs after Draw and before Present; SDL does not
// promise the contents after presenting.
bool GameWindow::SavePng(const std::filesystem::path& path, std::string& error) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                      shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // Opaque, so viewers do not show the dark backdrop as transparent.
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may exceed 4 * w. RGBA32 is R, G, B, A in memory on any
        // byte order, so alpha is the fourth byte of each pixel.
        auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < w; ++x) row[4 * x + 3] = 255;
    }
    engine::Bytes png;
    SDL_RWops* sink = OpenByteSink(png);
    // The final 1 has SDL_image close the sink, which frees the stream; the encoded image stays in
    // `png`.
    if (sink == nullptr || IMG_SavePNG_RW(shot.get(), sink, 1) != 0) {
        error = "cannot encode the screenshot " + path.string() + ": " + IMG_GetError();
        return false;
    }
    if (const engine::IoResult written = engine::WriteFileAtomically(path, png); !written) {
        error = "cannot write the screenshot: " + written.error;
        return false;
    }
    return true;
}

void GameWindow::Present() {
    SDL_RenderPresent(renderer_.get());
}

void GameWindow::SetVsync(bool on) {
    // An unchanged setting returns early, so this can be called every frame without reaching the
    // renderer.
    if (on == vsync_) return;
    vsync_ = on;
    SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0);
}

}  // namespace quon::frontend
