#pragma once

// What every menu screen is built from: a landscape canvas letterboxed in the window, widgets
// and labels, controls with stable names, the black shade, and leaving for another scene.
//
//   SceneObject& canvas = screens::ScreenCanvas(root);
//   SceneObject& go = screens::Widget(canvas, "Go", RectTransform::At({1, 0}, {300, 120}), "panel");
//   screens::MakeControl(go, "go", [&] { ... });     // `quon flow` presses it as press:go
//   SceneObject& shade = screens::AddShade(canvas);   // opens at once; last, so it covers all
//   screens::LeaveFor(component, &shade, "NinjaTest", 0.4);

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon::screens {

// Every menu screen is laid out on this canvas; one with a portrait arrangement uses the
// portrait one instead when it opens in a window taller than wide (a phone's shape).
inline constexpr engine::Vec2 kScreenSize{1920, 1080};
inline constexpr engine::Vec2 kPortraitScreenSize{1080, 1920};
inline constexpr const char* kPanelSprite = "panel";
inline constexpr const char* kShadeSprite = "shade";

// Whether the window is taller than wide, so a screen opening now takes its portrait arrangement.
bool PortraitWindow(const engine::Engine& engine);

// The screen's canvas under `root`: 1920×1080 (1080×1920 when `portrait`), scaled to fit the
// window and centred.
engine::SceneObject& ScreenCanvas(engine::SceneObject& root, std::string name = "Canvas", bool portrait = false);

// Where a screen's backdrop picture (drawn for the landscape canvas) goes: over the whole
// canvas, or on a portrait one at its full height, centred, the sides past the window unseen.
engine::RectTransform BackdropRect(bool portrait);
// A shade's rect: the canvas and the window's bars beside it, which a dim of the canvas alone
// leaves bright.
engine::RectTransform ShadeRect();

// A widget with an optional picture; pictures other than panels keep their shape.
engine::SceneObject& Widget(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                            std::string sprite = {});
engine::SceneObject& Label(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                           std::string text, float size,
                           engine::TextAlign align = engine::TextAlign::Center,
                           engine::Color color = engine::Color::White());

// One look for every screen.
namespace look {
inline constexpr float kTitleFont = 56;
inline constexpr float kBodyFont = 32;
inline constexpr float kSmallFont = 26;
// Tints multiply the dark, cyan-edged `panel` picture.
inline constexpr engine::Color kPanel = engine::Color::White();
inline constexpr engine::Color kButton{0.8f, 1, 1, 1};
inline constexpr engine::Color kText{0.92f, 0.95f, 1, 1};
inline constexpr engine::Color kDimText{0.55f, 0.6f, 0.68f, 1};
inline constexpr engine::Color kGold{1, 0.85f, 0.3f, 1};
inline constexpr engine::Color kGood{0.43f, 1, 0.54f, 1};
inline constexpr engine::Color kBad{1, 0.11f, 0.41f, 1};
}  // namespace look

// A panel tinted `tint`.
engine::SceneObject& Panel(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                           engine::Color tint = look::kPanel);
// The few looks a button has, the same on every screen. A button's caption is in capitals,
// but for an entry of a list, which shows a name (a save slot, a campaign).
enum class ButtonStyle {
    main,    // the screen's main action (GO, CRAFT, START): the strongest control on it
    plain,   // going elsewhere, opening, closing
    danger,  // what loses something or ends the game (EXIT GAME, RESET TUTORIAL)
    entry,   // one of a list's entries
};

// Keeps a button's picture and caption colour to its style, and dims both while the button is
// off: not interactable, or not ready (a press that would do nothing now, as a craft the
// resources do not pay for, which still says why when pressed).
class ButtonLook : public engine::Component {
public:
    ButtonStyle style = ButtonStyle::plain;
    bool ready = true;
    bool off() const;
    // Sets picture and caption colour; a screen may colour a caption itself (a chosen tab) in
    // between, and the look takes over again only when the button goes off or on.
    void Apply();

protected:
    void Update() override {
        if (off() != shownOff_) Apply();
    }

private:
    bool shownOff_ = false;
};

// A panel with a centred caption that is a control known as `controlName`.
engine::SceneObject& TextButton(engine::SceneObject& parent, std::string controlName, engine::RectTransform rect,
                                std::string caption, std::function<void()> pressed,
                                ButtonStyle style = ButtonStyle::plain);
// Shows the button ready or not (see ButtonLook); a widget without a look is left alone.
void ShowReady(engine::SceneObject* button, bool ready);
// The caption of a text button.
void SetCaption(engine::SceneObject* button, std::string caption);

// A panel with a centred picture that is a control known as `name` (the gear of the options,
// the inbox).
engine::SceneObject& IconButton(engine::SceneObject& parent, const std::string& name, engine::RectTransform rect,
                                const std::string& icon, std::function<void()> pressed);

// "Exit the game?" with CANCEL (the control "cancel exit") and EXIT ("confirm exit"), on a panel
// that takes every press in its rect, so nothing under it answers while it asks.
engine::SceneObject& ExitQuestion(engine::SceneObject& parent, engine::RectTransform rect, std::function<void()> cancel,
                                  std::function<void()> confirm);
// The question over a whole screen it dims, hidden until the screen asks. Its buttons answer it,
// and the keys do through AnswerKeys: Back takes it back, Return quits the game.
class ExitPrompt : public engine::Component {
public:
    void Ask();
    void TakeBack();
    bool Asked() const;
    // While it asks, answers this frame's keys and says so, so that the screen reads no other key.
    bool AnswerKeys();
};
ExitPrompt& ExitQuestionOver(engine::SceneObject& canvas);

// A notice of what the player must know (a saved game that could not be read or written): a
// warning panel with a label, hidden while it has nothing to say. Put it before the shade.
engine::SceneObject& Notice(engine::SceneObject& parent, std::string name, engine::RectTransform rect);
// Shows `text` on the notice, or hides it when the text is empty.
void ShowNotice(engine::SceneObject* notice, const std::string& text);
// The text the notice shows, "" while it is hidden.
std::string NoticeText(const engine::SceneObject* notice);
// The notice as the screens' dumps give it: its text, or null while it is hidden.
nlohmann::ordered_json NoticeDump(const engine::SceneObject* notice);

// The name a control is known by outside the screen: the flow's press:NAME, the dump, tests.
class ControlName : public engine::Component {
public:
    std::string name;
};

// Makes the widget a button known as `name`.
engine::Button& MakeControl(engine::SceneObject& widget, std::string name, std::function<void()> pressed);

struct ShownControl {
    std::string name;
    bool enabled = false;
    engine::Vec2 centre;  // screen pixels
    engine::SceneObject* object = nullptr;
};

// The named controls a press would reach now: active, and not covered at their centre by
// another widget (an open dialog, the shade), in draw order.
std::vector<ShownControl> ShownControls(engine::Engine& engine);

// Back on a screen that has one: Escape (a pad's B arrives as Escape) or Backspace.
bool BackKeyPressed(const engine::InputSnapshot& input);

// The full-canvas shade that darkens between scenes; it opens as soon as it is added.
engine::SceneObject& AddShade(engine::SceneObject& canvas);
void OpenShade(engine::SceneObject* shade);   // "BlackShadowOpens"
void CloseShade(engine::SceneObject* shade);  // "BlackShadowClose"; it then takes the pointer

// Closes the shade and loads `scene` after `delay` scaled seconds, as the owner's sequence
// (so a screen that goes away first cancels it).
void LeaveFor(engine::Component& owner, engine::SceneObject* shade, std::string scene, double delay);

// A screen's own state, as `quon flow` dumps it under "screen"; one per screen scene.
class ScreenState : public engine::Component {
public:
    virtual nlohmann::ordered_json DumpScreen() const = 0;
};

}  // namespace quon::screens
