/*
 * Translates SDL events two ways: into at most one engine input event each, and into what the
 * window should do by itself. ToInputEvent sorts by event type, finds keys and pad buttons in two
 * tables and passes trigger movement to a helper. The only state kept between calls is the
 * caller's TriggersHeld, so the same object has to be passed every time. The two public functions
 * don't consult each other: Alt+Return is a toggle to ToWindowAction but still a plain Return to
 * ToInputEvent, so the caller must withhold a key the window has taken.
 */
#include "frontend/input_events.hpp"

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/text_wrap.hpp"

namespace quon::frontend {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::Vec2;

// Matched by keycode, so letters follow the player's keyboard layout rather than the key's
// position. Both Ctrl keys give the same engine key.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_ESCAPE, Key::Escape}, {SDLK_1, Key::Alpha1},
    {SDLK_2, Key::Alpha2},      {SDLK_3, Key::Alpha3},
    {SDLK_4, Key::Alpha4},      {SDLK_c, Key::C},
    {SDLK_i, Key::I},           {SDLK_h, Key::H},           {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_z, Key::Z},
    {SDLK_y, Key::Y},           {SDLK_s, Key::S},
    {SDLK_p, Key::P},           {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control}, {SDLK_DELETE, Key::Delete},
};

// Shoulders and triggers are the skill keys 1-4, left to right and top to bottom; Back asks
// for a hint.
constexpr std::pair<SDL_GameControllerButton, Key> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},     {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},         {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
    {SDL_CONTROLLER_BUTTON_A, Key::Return},           {SDL_CONTROLLER_BUTTON_B, Key::Escape},
    {SDL_CONTROLLER_BUTTON_X, Key::Space},            {SDL_CONTROLLER_BUTTON_Y, Key::Backspace},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Alpha1}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Alpha2},
    {SDL_CONTROLLER_BUTTON_BACK, Key::H},
};

// A trigger counts as pressed past half its travel and as released below a quarter, so a finger
// resting near the middle does not press it over and over.
constexpr Sint16 kTriggerPress = 16384;
constexpr Sint16 kTriggerRelease = 8192;

// Scans from the front, so the first match would win if a code were listed twice. A code that
// isn't listed gives nullopt, which callers treat as an event to ignore.
template <typename From, std::size_t N>
std::optional<Key> Lookup(const std::pair<From, Key> (&table)[N], From from) {
    for (const auto& [sdl, key] : table) {
        if (sdl == from) return key;
    }
    return std::nullopt;
}

// The held flag decides which threshold applies. A pull reported as 17000, 12000, 9000, 8000 gives
// KeyDown at 17000, nothing at 12000 and 9000, and KeyUp at 8000. Exactly 16384 presses, while
// exactly 8192 does not yet release.
std::optional<InputEvent> TriggerEvent(const SDL_ControllerAxisEvent& axis, double at, TriggersHeld& triggers) {
    bool* held = nullptr;
    Key key{};
    if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        held = &triggers.left;
        key = Key::Alpha3;
    } else if (axis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        held = &triggers.right;
        key = Key::Alpha4;
    } else {
        // The sticks report through the same SDL event type and end here.
        return std::nullopt;
    }
    if (!*held && axis.value >= kTriggerPress) {
        *held = true;
        return InputEvent::KeyDown(key, at);
    }
    if (*held && axis.value < kTriggerRelease) {
        *held = false;
        return InputEvent::KeyUp(key, at);
    }
    return std::nullopt;
}

Vec2 MousePoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, Vec2 window_size, double at,
                                       TriggersHeld& triggers) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown, however long it stays down; repeated characters still
            // arrive through SDL_TEXTINPUT.
            if (event.key.repeat) return std::nullopt;
            auto key = Lookup(kKeys, event.key.keysym.sym);
            if (!key) return std::nullopt;
            return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key, at) : InputEvent::KeyUp(*key, at);
        }
        case SDL_TEXTINPUT: {
            // Typing gives a character an event; the rare longer text (an input method's) keeps
            // its first.
            std::size_t first = 0;
            const std::string_view text = event.text.text;
            // An empty text has no first character to decode.
            if (text.empty()) return std::nullopt;
            return InputEvent::Text(engine::NextCodePoint(text, first), at);
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // SDL stores the button as a plain byte; the cast gives it the table's own type, which
            // Lookup needs to deduce a single From.
            auto key = Lookup(kPadButtons, static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (!key) return std::nullopt;
            return event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown(*key, at)
                                                          : InputEvent::KeyUp(*key, at);
        }
        case SDL_CONTROLLERAXISMOTION:
            return TriggerEvent(event.caxis, at, triggers);
        // SDL also reports touches as mouse events; those arrive below as touches already.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Without the touch check, one tap would give both a PointerDown and a TouchDown.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return event.type == SDL_MOUSEBUTTONDOWN
                       ? InputEvent::PointerDown(MousePoint(event.button.x, event.button.y), at)
                       : InputEvent::PointerUp(MousePoint(event.button.x, event.button.y), at);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::PointerMove(MousePoint(event.motion.x, event.motion.y), at);
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) return std::nullopt;
            // Flipped (natural) scrolling reports the opposite sign, so -2 becomes 2 and the
            // engine sees one convention. Purely sideways scrolling has already been dropped by
            // the y == 0 test.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            return InputEvent::Wheel(static_cast<float>(notches), at);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A touch at x 0.5 in a 1280-wide window_size lands at 640. Mouse points are not
            // scaled here and keep SDL's window units.
            const Vec2 p{event.tfinger.x * window_size.x, event.tfinger.y * window_size.y};
            // SDL's finger id is wider than int, but a finger's down, move and up events narrow
            // alike, so they still share an id.
            const int id = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) return InputEvent::TouchDown(id, p, at);
            if (event.type == SDL_FINGERMOTION) return InputEvent::TouchMove(id, p, at);
            return InputEvent::TouchUp(id, p, at);
        }
        case SDL_WINDOWEVENT:
            // SDL sends this for every size change, by the player or by the program; reading
            // SDL_WINDOWEVENT_RESIZED as well would report some changes twice.
            if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
            return InputEvent::Resize(MousePoint(event.window.data1, event.window.data2), at);
        default:
            return std::nullopt;
    }
}

WindowAction ToWindowAction(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode code = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        const bool toggle = code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER));
        // Ignoring repeats keeps a held F11 from switching back and forth.
        return toggle && !event.key.repeat ? WindowAction::ToggleFullscreen : WindowAction::None;
    }
    if (event.type != SDL_WINDOWEVENT) return WindowAction::None;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            return WindowAction::PauseSound;
        // A minimised window may come back maximised. Maximising a visible window also ends here,
        // so ResumeSound can arrive with no PauseSound before it.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            return WindowAction::ResumeSound;
        default:
            return WindowAction::None;
    }
}

}  // namespace quon::frontend
