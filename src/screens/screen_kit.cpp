/*
 * Builds the widgets the screens share and handles leaving a screen. Label and Panel are made from
 * Widget, and the buttons from Panel, MakeControl and ButtonLook. MakeControl tags each control
 * with a name, and ShownControls later finds controls by that tag and keeps those a press at their
 * centre would reach. A screen's shade comes from AddShade, which gives it the animation that
 * opening and closing play; LeaveFor closes it and loads the next scene after a delay.
 */
#include "screens/screen_kit.hpp"

#include <utility>

#include "engine/sequence.hpp"
#include "screens/press_effect.hpp"

namespace quon::screens {

using engine::RectTransform;
using engine::SceneObject;

bool PortraitWindow(const engine::Engine& engine) {
    const engine::Vec2 screen = engine.screenSize();
    // A square window counts as landscape.
    return screen.y > screen.x;
}

SceneObject& ScreenCanvas(SceneObject& root, std::string name, bool portrait) {
    SceneObject& object = root.AddChild(std::move(name));
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.referenceResolution = portrait ? kPortraitScreenSize : kScreenSize;
    canvas.letterbox = true;
    return object;
}

RectTransform BackdropRect(bool portrait) {
    if (!portrait) return RectTransform::Stretch();
    const float height = kPortraitScreenSize.y;
    // Keeps the landscape picture's proportions at the full portrait height, so its sides run past
    // the canvas. A picture twice as wide as high would be 2000 wide at a height of 1000.
    return RectTransform::At({0.5f, 0.5f}, {kScreenSize.x * height / kScreenSize.y, height});
}

RectTransform ShadeRect() {
    RectTransform rect = RectTransform::Stretch();
    // Size is added to the stretch, so the shade reaches past the canvas's edges, where a plain
    // stretch would stop.
    rect.size = {2 * kScreenSize.x, 2 * kScreenSize.y};
    return rect;
}

SceneObject& Widget(SceneObject& parent, std::string name, RectTransform rect, std::string sprite) {
    SceneObject& w = parent.AddChild(std::move(name));
    w.rect = rect;
    if (!sprite.empty()) {
        engine::SpriteLook look;
        // Compared before the name is moved into the look on the next step; afterwards sprite
        // could no longer be relied on. The panel and the shade may stretch freely, other pictures
        // keep their proportions.
        look.preserveAspect = sprite != kPanelSprite && sprite != kShadeSprite;
        look.name = std::move(sprite);
        w.sprite = look;
    }
    return w;
}

SceneObject& Label(SceneObject& parent, std::string name, RectTransform rect, std::string text, float size,
                   engine::TextAlign align, engine::Color color) {
    SceneObject& w = Widget(parent, std::move(name), rect);
    engine::TextLook look;
    look.text = std::move(text);
    look.fontSize = size;
    look.align = align;
    look.color = color;
    w.text = look;
    return w;
}

SceneObject& Panel(SceneObject& parent, std::string name, RectTransform rect, engine::Color tint) {
    SceneObject& panel = Widget(parent, std::move(name), rect, kPanelSprite);
    panel.sprite->tint = tint;
    return panel;
}

namespace {

constexpr engine::Color kMainCaption{0.02f, 0.07f, 0.12f, 1};
constexpr float kPressSeconds = 0.45f;

struct StyleLook {
    const char* sprite;
    engine::Color tint;
    engine::Color caption;
};

// Every press shows: the button's edges light up and fade.
void FlashOnPress(engine::Button& control, SceneObject& button, const char* effect) {
    // The listener keeps the pointer and not a copy of the text, so effect must outlive the
    // button; the callers pass constants.
    control.onClick.AddListener([&button, effect] { PressEffect(button, effect, 1, kPressSeconds); });
}

const char* PressOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::main: return kPressRedButton;
        case ButtonStyle::danger: return kPressDangerButton;
        case ButtonStyle::plain:
        case ButtonStyle::entry: break;
    }
    return kPressBlueButton;
}

StyleLook LookOf(ButtonStyle style, bool off) {
    // Being off outranks the style, so a switched-off danger button looks like any other
    // switched-off one.
    if (off) return {"button_off", engine::Color::White(), look::kDimText};
    switch (style) {
        case ButtonStyle::main: return {"button_main", engine::Color::White(), kMainCaption};
        case ButtonStyle::danger: return {"button_danger", engine::Color::White(), look::kText};
        case ButtonStyle::plain:
        case ButtonStyle::entry: break;
    }
    return {kPanelSprite, look::kButton, look::kText};
}

}  // namespace

// A button looks off for either of two reasons: the screen has marked it not ready, or its control
// is not interactable. An object without a Button depends on ready alone.
bool ButtonLook::off() const {
    const auto* button = GetComponent<engine::Button>();
    return !ready || (button != nullptr && !button->interactable);
}

// Draws the state as it is now and notes it in shownOff_. Whoever changes style or ready calls
// this afterwards, as TextButton and ShowReady do.
void ButtonLook::Apply() {
    shownOff_ = off();
    const StyleLook shown = LookOf(style, shownOff_);
    SceneObject& button = object();
    if (button.sprite) {
        if (button.sprite->name != shown.sprite) button.sprite->name = shown.sprite;
        button.sprite->tint = shown.tint;
    }
    if (SceneObject* label = button.FindChild("label"); label != nullptr && label->text) {
        label->text->color = shown.caption;
    }
}

SceneObject& TextButton(SceneObject& parent, std::string controlName, RectTransform rect, std::string caption,
                        std::function<void()> pressed, ButtonStyle style) {
    // controlName is copied here because it is moved into MakeControl further down.
    SceneObject& button = Panel(parent, controlName, rect);
    // A caption too long for a narrow button is set smaller rather than wrap over its edges.
    Label(button, "label", RectTransform::Stretch(), std::move(caption), look::kBodyFont, engine::TextAlign::Center,
          look::kText)
        .text->shrinkToFit = true;
    // The look shows an off button itself, picture and caption together.
    engine::Button& control = MakeControl(button, std::move(controlName), std::move(pressed));
    control.disabledTint = engine::Color::White();
    FlashOnPress(control, button, PressOf(style));
    auto& styled = button.AddComponent<ButtonLook>();
    styled.style = style;
    styled.Apply();
    return button;
}

// Changes the look only. interactable is left alone, so a button shown as not ready can still run
// its handler, and that handler has to deal with the press.
void ShowReady(SceneObject* button, bool ready) {
    if (button == nullptr) return;
    if (auto* styled = button->GetComponent<ButtonLook>()) {
        styled->ready = ready;
        styled->Apply();
    }
}

void SetCaption(SceneObject* button, std::string caption) {
    if (button != nullptr) engine::SetText(button->FindChild("label"), std::move(caption));
}

bool BackKeyPressed(const engine::InputSnapshot& input) {
    return input.KeyPressed(engine::Key::Escape) || input.KeyPressed(engine::Key::Backspace);
}

SceneObject& IconButton(SceneObject& parent, const std::string& name, RectTransform rect, const std::string& icon,
                        std::function<void()> pressed) {
    SceneObject& button = Panel(parent, name, rect, look::kButton);
    // Anchors at 0.18 and 0.82 give the icon 64% of each side, so a button 100 wide has an icon 64
    // wide and the two scale together.
    Widget(button, "icon", {{0.18f, 0.18f}, {0.82f, 0.82f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false}, icon);
    engine::Button& control = MakeControl(button, name, std::move(pressed));
    control.disabledTint = engine::Color::White();
    FlashOnPress(control, button, kPressBlueButton);
    // There is no "label" child here, so Apply sets just the panel's picture and tint.
    button.AddComponent<ButtonLook>().Apply();
    return button;
}

SceneObject& ExitQuestion(SceneObject& parent, RectTransform rect, std::function<void()> cancel,
                          std::function<void()> confirm) {
    SceneObject& question = Panel(parent, "exitConfirm", rect);
    // The box itself takes hits, so a press between its two buttons does not go through to what
    // lies behind.
    question.rect->raycastTarget = true;
    Label(question, "question", RectTransform::At({0.5f, 0.5f}, {640, 160}, {0, 90}), "Exit the game?", look::kBodyFont,
          engine::TextAlign::Center, look::kText);
    TextButton(question, "cancel exit", RectTransform::At({0.5f, 0}, {300, 96}, {-170, 50}, {0.5f, 0}), "CANCEL",
               std::move(cancel));
    TextButton(question, "confirm exit", RectTransform::At({0.5f, 0}, {300, 96}, {170, 50}, {0.5f, 0}), "EXIT",
               std::move(confirm), ButtonStyle::danger);
    return question;
}

void ExitPrompt::Ask() {
    object().SetActive(true);
    // Moves the question over widgets that were added to the canvas after it.
    object().SetAsLastSibling();
}

void ExitPrompt::TakeBack() { object().SetActive(false); }

bool ExitPrompt::Asked() const { return object().activeSelf(); }

// True means the question is up and has the keys for this frame, even if none was pressed. It is
// also true on the frame a back key closes it, so a caller that stops on true does not use that
// same press again.
bool ExitPrompt::AnswerKeys() {
    if (!Asked()) return false;
    if (BackKeyPressed(input())) {
        TakeBack();
    } else if (input().KeyPressed(engine::Key::Return) || input().KeyPressed(engine::Key::KeypadEnter)) {
        engine().Quit();
    }
    return true;
}

ExitPrompt& ExitQuestionOver(SceneObject& canvas) {
    // The dim takes every press while it asks.
    SceneObject& dim = Widget(canvas, "ExitQuestion", ShadeRect(), kShadeSprite);
    dim.sprite->tint = engine::Color{0, 0, 0, 0.6f};
    dim.rect->raycastTarget = true;
    ExitPrompt& prompt = dim.AddComponent<ExitPrompt>();
    // Both handlers refer to the prompt, which lives on the dim, the parent of the box and its
    // buttons.
    ExitQuestion(dim, RectTransform::At({0.5f, 0.5f}, {760, 420}), [&prompt] { prompt.TakeBack(); },
                 [&prompt] { prompt.engine().Quit(); });
    dim.SetActive(false);
    return prompt;
}

SceneObject& Notice(SceneObject& parent, std::string name, RectTransform rect) {
    constexpr engine::Color kWarningPanel{1, 0.55f, 0.6f, 1};
    constexpr float kMargin = 80;
    SceneObject& notice = Panel(parent, std::move(name), rect, kWarningPanel);
    // The label is 80 narrower and 10 lower than the panel: a notice of 600 by 100 gets a text box
    // of 520 by 90.
    Label(notice, "label", RectTransform::At({0.5f, 0.5f}, {rect.size.x - kMargin, rect.size.y - 10}), "",
          look::kSmallFont, engine::TextAlign::Center, look::kGold);
    notice.SetActive(false);
    return notice;
}

void ShowNotice(SceneObject* notice, const std::string& text) {
    if (notice == nullptr) return;
    engine::SetText(notice->FindChild("label"), text);
    // An empty text hides the notice, so this is also the way to clear it.
    notice->SetActive(!text.empty());
}

std::string NoticeText(const SceneObject* notice) {
    // A hidden notice reads as empty whatever its label still holds. TellSaveResult relies on this
    // so as not to bring back an old message.
    if (notice == nullptr || !notice->activeSelf()) return {};
    const SceneObject* label = notice->FindChild("label");
    return label != nullptr && label->text ? label->text->text : std::string();
}

nlohmann::ordered_json NoticeDump(const SceneObject* notice) {
    const std::string text = NoticeText(notice);
    return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

// Adds the name and the button together, since ShownControls starts from the name and drops any
// object without a button.
engine::Button& MakeControl(SceneObject& widget, std::string name, std::function<void()> pressed) {
    widget.AddComponent<ControlName>().name = std::move(name);
    auto& button = widget.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(pressed));
    return button;
}

namespace {

// Climbs from the object hit through its parents, so a hit on a button's caption or icon counts as
// a hit on the button.
bool Within(const SceneObject* hit, const SceneObject& control) {
    for (; hit != nullptr; hit = hit->parent()) {
        if (hit == &control) return true;
    }
    return false;
}

}  // namespace

std::vector<ShownControl> ShownControls(engine::Engine& engine) {
    std::vector<ShownControl> shown;
    for (ControlName* control : engine.root().GetComponentsInChildren<ControlName>()) {
        SceneObject& object = control->object();
        const auto* canvas = object.GetComponentInParent<engine::Canvas>();
        const auto* button = object.GetComponent<engine::Button>();
        if (canvas == nullptr || button == nullptr || !canvas->isActiveAndEnabled()) continue;
        // Only a widget the pointer can find is hit-tested: a long list of entries out of view
        // (their buttons off) costs one look each, not a walk of the whole canvas.
        if (!engine::Canvas::MayBeHit(object)) continue;
        // Only the centre is tested: a control whose middle is covered is left out even if its
        // edges can be seen.
        const engine::Vec2 centre = canvas->ScreenRect(object).center();
        // The topmost canvas under the point decides, as it would for a real press.
        SceneObject* hit = nullptr;
        int order = 0;
        for (engine::Canvas* other : engine.canvases()) {
            // On equal sorting orders the canvas met first keeps the hit. With orders 0, 5 and 5
            // all hit, the second canvas wins.
            if (SceneObject* h = other->HitTest(centre); h != nullptr && (hit == nullptr || other->sortingOrder > order)) {
                hit = h;
                order = other->sortingOrder;
            }
        }
        if (!Within(hit, object)) continue;
        // A control that is not interactable is not dropped for that; the flag tells the reader.
        shown.push_back({control->name, button->interactable, centre, &object});
    }
    return shown;
}

SceneObject& AddShade(SceneObject& canvas) {
    SceneObject& shade = Widget(canvas, "BlackShadow", ShadeRect(), kShadeSprite);
    // The animation has to exist before OpenShade, which plays it without a check.
    shade.animation.emplace();
    OpenShade(&shade);
    return shade;
}

void OpenShade(SceneObject* shade) {
    if (shade == nullptr) return;
    shade->SetActive(true);
    shade->SetAsLastSibling();
    // Presses pass through to the screen while the shade is still fading away.
    shade->rect->raycastTarget = false;
    shade->animation->Play("BlackShadowOpens");
}

void CloseShade(SceneObject* shade) {
    if (shade == nullptr) return;
    shade->SetActive(true);
    // Brought to the front again, so that widgets added since the shade opened are covered too.
    shade->SetAsLastSibling();
    // Nothing under a closing shade takes a press: the screen is already leaving.
    shade->rect->raycastTarget = true;
    shade->animation->Play("BlackShadowClose");
}

namespace {

// scene is taken by value because the sequence resumes after the caller has returned; a reference
// to the caller's string would be dangling by then.
engine::Sequence LoadAfter(engine::Engine& engine, std::string scene, double delay) {
    co_await engine::Wait(static_cast<float>(delay));
    engine.scenes().LoadScene(scene);
}

}  // namespace

// Each call starts a load of its own, so a caller that can be triggered twice needs a guard such
// as NinjaInfo's leaving_. The delay gives the shade time to close before the scene changes.
void LeaveFor(engine::Component& owner, SceneObject* shade, std::string scene, double delay) {
    CloseShade(shade);
    owner.StartSequence(LoadAfter(owner.engine(), std::move(scene), delay));
}

}  // namespace quon::screens
