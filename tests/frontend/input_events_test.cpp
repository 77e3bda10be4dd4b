/*
 * Feeds hand-built SDL events to the two translators of the frontend and compares what comes out,
 * so no window or input device is needed. ToInputEvent turns keys, mouse, touch, gamepad and text
 * into engine events, or into nothing when the game has no use for them. It also takes a
 * TriggersHeld that the caller keeps between calls, because a trigger press can be told only by
 * comparing with what was held before. ToWindowAction looks at a single event and picks out
 * fullscreen switches and pausing or resuming the sound.
 */
#include "frontend/input_events.hpp"

#include <optional>

#include <gtest/gtest.h>

namespace quon::frontend {
namespace {

using engine::InputEvent;
using engine::Key;
using Type = engine::InputEvent::Type;

// A repeat of 0 is a fresh press. SDL sets it to non-zero for the presses it generates while a key
// is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// The which value tells a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it
// makes up from touches. Taking those as well would report one tap twice.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL_strlcpy() cuts the text to the event's fixed array and ends it with a zero, so an overlong
// text cannot run past it.
SDL_Event TextInput(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
}

// Only the vertical turn is set, so an amount of 0 stands for a wheel that moved sideways alone.
// With the flipped direction SDL reports the opposite sign, which the translation has to undo.
SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Triggers run from 0 to 32767, while sticks also use the negative half of the range.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

struct Case {
    const char* what;
    SDL_Event event;
    // When false, no engine event may come out and the columns after this one are ignored.
    bool expected;
    Type type;
    Key key;
    // For a wheel event this holds the turn, in y, and not a place on the screen.
    engine::Vec2 position;
    int touch;
};

TEST(InputEvents, SdlEventsBecomeEngineEvents) {
    // Width and height differ so that swapped axes show up: a finger at (0.5, 0.25) lands on (100,
    // 100), and one at (0.25, 0.5) on (50, 200).
    const engine::Vec2 window{200, 400};
    const Case cases[] = {
        {"arrow key down", KeyEvent(SDL_KEYDOWN, SDLK_LEFT), true, Type::KeyDown, Key::Left, {}, 0},
        {"arrow key up", KeyEvent(SDL_KEYUP, SDLK_UP), true, Type::KeyUp, Key::Up, {}, 0},
        {"keypad enter", KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), true, Type::KeyDown, Key::KeypadEnter, {}, 0},
        {"digit", KeyEvent(SDL_KEYDOWN, SDLK_3), true, Type::KeyDown, Key::Alpha3, {}, 0},
        {"auto-repeat is not a new press", KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), false, {}, {}, {}, 0},
        {"keys the game does not read", KeyEvent(SDL_KEYDOWN, SDLK_q), false, {}, {}, {}, 0},
        {"left button down",
         Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
         true,
         Type::PointerDown,
         {},
         {10, 20},
         0},
        {"left button up",
         Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21),
         true,
         Type::PointerUp,
         {},
         {11, 21},
         0},
        {"right button", Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20), false, {}, {}, {}, 0},
        {"mouse made up from a touch",
         Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2, SDL_TOUCH_MOUSEID),
         false,
         {},
         {},
         {},
         0},
        {"wheel turned up", Wheel(2), true, Type::Wheel, {}, {0, 2}, 0},
        {"wheel of a flipped touchpad", Wheel(1, SDL_MOUSEWHEEL_FLIPPED), true, Type::Wheel, {}, {0, -1}, 0},
        {"wheel tilted sideways only", Wheel(0), false, {}, {}, {}, 0},
        {"finger down in pixels",
         Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
         true,
         Type::TouchDown,
         {},
         {100, 100},
         7},
        {"finger moves", Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), true, Type::TouchMove, {}, {50, 200}, 7},
        {"finger up", Finger(SDL_FINGERUP, 7, 1, 1), true, Type::TouchUp, {}, {200, 400}, 7},
        {"pad d-pad left", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT), true, Type::KeyDown, Key::Left, {}, 0},
        {"pad d-pad right", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), true, Type::KeyDown, Key::Right, {}, 0},
        {"pad d-pad up", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP), true, Type::KeyDown, Key::Up, {}, 0},
        {"pad d-pad down released", PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), true, Type::KeyUp, Key::Down, {}, 0},
        {"pad A is OK", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), true, Type::KeyDown, Key::Return, {}, 0},
        {"pad B is back", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), true, Type::KeyDown, Key::Escape, {}, 0},
        {"pad X skips", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), true, Type::KeyDown, Key::Space, {}, 0},
        {"pad Y rewinds", PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), true, Type::KeyUp, Key::Backspace, {}, 0},
        {"pad left shoulder", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), true, Type::KeyDown, Key::Alpha1, {}, 0},
        {"pad right shoulder", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), true, Type::KeyDown, Key::Alpha2, {}, 0},
        {"pad left trigger pulled", PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), true, Type::KeyDown, Key::Alpha3, {}, 0},
        {"pad right trigger pulled", PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000), true, Type::KeyDown, Key::Alpha4, {}, 0},
        {"pad buttons the game does not read", PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), false, {}, {}, {}, 0},
        {"pad sticks", PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), false, {}, {}, {}, 0},
        {"either Ctrl is Control", KeyEvent(SDL_KEYDOWN, SDLK_RCTRL), true, Type::KeyDown, Key::Control, {}, 0},
        {"text typed", TextInput("\xc3\xa9"), true, Type::Text, {}, {}, 0},
        {"no text", TextInput(""), false, {}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        // New for each case, so every trigger starts out released and no case depends on the one
        // before it.
        TriggersHeld triggers;
        // The 2.5 is the event's time, which must come through unchanged in its at field.
        const auto got = ToInputEvent(c.event, window, 2.5, triggers);
        ASSERT_EQ(got.has_value(), c.expected) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->type, c.type) << c.what;
        EXPECT_EQ(got->at, 2.5) << c.what;
        // The character is fixed here because the table has a single case that yields text: the
        // two bytes C3 A9, which form one code point, U+00E9.
        if (c.type == Type::Text) {
            EXPECT_EQ(got->character, U'\u00e9') << c.what;
        }
        // Key events are checked by key alone. For the other types the position and the touch id
        // are compared, and these are zero where the table leaves them empty.
        if (c.type == Type::KeyDown || c.type == Type::KeyUp) {
            EXPECT_EQ(got->key, c.key) << c.what;
        } else {
            EXPECT_EQ(got->position, c.position) << c.what;
            EXPECT_EQ(got->touchId, c.touch) << c.what;
        }
    }
}

// A trigger reports its travel many times per pull: one press as it passes half way, one release
// once it is let back below a quarter, nothing in between.
TEST(InputEvents, TriggerPullIsOnePressAndOneRelease) {
    struct Step {
        Sint16 value;
        std::optional<Type> expected;
    };
    // Half of 32767 is 16383.5, so 16383 does nothing and 16384 presses. A quarter is 8191.75, so
    // 12000 keeps the trigger held and 8191 releases it. The gap between the two limits stops a
    // trembling finger from causing repeated presses.
    const Step pull[] = {
        {4000, std::nullopt},   {16383, std::nullopt}, {16384, Type::KeyDown}, {32767, std::nullopt},
        {12000, std::nullopt},  {20000, std::nullopt}, {8191, Type::KeyUp},    {0, std::nullopt},
        {30000, Type::KeyDown},
    };
    // Shared by all the steps, unlike in the table test above, because each result depends on what
    // the earlier steps left held.
    TriggersHeld triggers;
    for (const auto& step : pull) {
        // The empty window and the zero time do not matter here, as only the type and the key are
        // compared.
        const auto got = ToInputEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, step.value), {}, 0, triggers);
        ASSERT_EQ(got.has_value(), step.expected.has_value()) << step.value;
        if (!got) continue;
        EXPECT_EQ(got->type, *step.expected) << step.value;
        EXPECT_EQ(got->key, Key::Alpha4) << step.value;
    }
    // The last step pulls the right trigger again and never lets go, so it must still be marked as
    // held.
    EXPECT_TRUE(triggers.right);
    EXPECT_FALSE(triggers.left) << "each trigger is held on its own";
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Takes the event by value and returns the changed copy, so it can wrap KeyEvent inside a table
// row. It writes to the key part, so it suits key events only.
SDL_Event WithMod(SDL_Event e, Uint16 mod) {
    e.key.keysym.mod = mod;
    return e;
}

TEST(InputEvents, DesktopConventions) {
    // Either Alt key works with either Enter key, while Ctrl or no modifier leaves Return to the
    // game. Repeats and releases give None, so holding F11 cannot flip the window back and forth.
    // Losing focus alone does not pause the sound, since the window may still be visible.
    const struct {
        const char* what;
        SDL_Event event;
        WindowAction expected;
    } cases[] = {
        {"F11", KeyEvent(SDL_KEYDOWN, SDLK_F11), WindowAction::ToggleFullscreen},
        {"Alt+Return", WithMod(KeyEvent(SDL_KEYDOWN, SDLK_RETURN), KMOD_LALT), WindowAction::ToggleFullscreen},
        {"Alt+keypad Enter", WithMod(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER), KMOD_RALT), WindowAction::ToggleFullscreen},
        {"held F11 toggles once", KeyEvent(SDL_KEYDOWN, SDLK_F11, 1), WindowAction::None},
        {"F11 released", KeyEvent(SDL_KEYUP, SDLK_F11), WindowAction::None},
        {"plain Return is the game's", KeyEvent(SDL_KEYDOWN, SDLK_RETURN), WindowAction::None},
        {"Ctrl+Return is the game's", WithMod(KeyEvent(SDL_KEYDOWN, SDLK_RETURN), KMOD_LCTRL), WindowAction::None},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowAction::PauseSound},
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowAction::PauseSound},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowAction::ResumeSound},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowAction::ResumeSound},
        {"focus lost keeps playing", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowAction::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ToWindowAction(c.event), c.expected) << c.what;
}

}  // namespace
}  // namespace quon::frontend
