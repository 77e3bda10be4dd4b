#include "frontend/input_events.hpp"

#include <utility>

namespace quon::frontend {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::Vec2;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_ESCAPE, Key::Escape}, {SDLK_1, Key::Alpha1},
    {SDLK_2, Key::Alpha2},      {SDLK_3, Key::Alpha3},
    {SDLK_4, Key::Alpha4},      {SDLK_c, Key::C},
    {SDLK_i, Key::I},           {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
};

std::optional<Key> ToKey(SDL_Keycode code) {
    for (const auto& [sdl, key] : kKeys) {
        if (sdl == code) return key;
    }
    return std::nullopt;
}

Vec2 MousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, Vec2 window_size, double at) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return std::nullopt;
            auto key = ToKey(event.key.keysym.sym);
            if (!key) return std::nullopt;
            return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key, at) : InputEvent::KeyUp(*key, at);
        }
        // SDL also reports touches as mouse events; those arrive below as touches already.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return event.type == SDL_MOUSEBUTTONDOWN
                       ? InputEvent::PointerDown(MousePoint(event.button.x, event.button.y), at)
                       : InputEvent::PointerUp(MousePoint(event.button.x, event.button.y), at);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::PointerMove(MousePoint(event.motion.x, event.motion.y), at);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 p{event.tfinger.x * window_size.x, event.tfinger.y * window_size.y};
            const int id = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) return InputEvent::TouchDown(id, p, at);
            if (event.type == SDL_FINGERMOTION) return InputEvent::TouchMove(id, p, at);
            return InputEvent::TouchUp(id, p, at);
        }
        case SDL_WINDOWEVENT:
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
            return InputEvent::Resize(MousePoint(event.window.data1, event.window.data2), at);
        default:
            return std::nullopt;
    }
}

}  // namespace quon::frontend
