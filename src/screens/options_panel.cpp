/*
 * Builds the settings dialog: a dimmed sheet over the canvas, a panel on it with three slider
 * rows, and buttons for fullscreen, resume and exit. The OptionsMenu component sits on the sheet
 * and is handed pointers to the controls, while the buttons call back into it. Each slider holds
 * its own value, and a small component on its row redraws the fill, knob and figure from that
 * value at every update, so no change event is needed to keep them in step.
 */
#include "screens/options_panel.hpp"

#include <cmath>
#include <string>

#include "engine/canvas.hpp"
#include "progress/options_menu.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
namespace look = screens::look;

constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kTrack{0.35f, 0.45f, 0.6f, 0.9f};
constexpr engine::Color kFill{0.22f, 0.88f, 1, 1};
// On a portrait canvas the panel is read at a phone's width: most of the canvas wide.
constexpr float kPortraitScale = 1.4f;

// Draws a slider from its value: the filled part, the knob and the figure beside it.
class SliderLook : public engine::Component {
public:
    // The four pointers are borrowed and used without a null check, so SliderRow sets them all
    // before the first update.
    engine::Slider* slider = nullptr;
    SceneObject* fill = nullptr;
    SceneObject* knob = nullptr;
    SceneObject* figure = nullptr;
    bool percent = true;  // volumes read in per cent, the speed as a factor

protected:
    // The left anchor of the fill stays at 0, so moving its right anchor to t covers that fraction
    // of the track. Both knob anchors move together, because a gap between them would stretch the
    // knob.
    void Update() override {
        const float t = slider->normalizedValue();
        fill->rect->anchorMax.x = t;
        knob->rect->anchorMin.x = knob->rect->anchorMax.x = t;
        const float v = slider->value();
        char text[16];
        if (percent) {
            // Rounds instead of truncating: a volume of 0.556 reads 56%, where a plain cast would
            // give 55%.
            std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(v * 100)));
        } else {
            std::snprintf(text, sizeof text, "x%.1f", static_cast<double>(v));
        }
        engine::SetText(figure, text);
    }
};

// `y` is measured from the panel's top edge, negative downwards. Across the 640 units of a row the
// caption takes 0 to 200, the track 210 to 530 and the figure 540 to 640, so widening one means
// moving its neighbours.
engine::Slider& SliderRow(SceneObject& panel, const std::string& name, const std::string& caption, float y,
                          float min, float max, bool percent) {
    SceneObject& row = screens::Widget(panel, name + "Row", RectTransform::At({0.5f, 1}, {640, 80}, {0, y}, {0.5f, 1}));
    screens::Label(row, "caption", RectTransform::At({0, 0.5f}, {200, 60}, {0, 0}, {0, 0.5f}), caption,
                   look::kSmallFont, engine::TextAlign::Left, look::kText);
    SceneObject& track = screens::Widget(row, name, RectTransform::At({0, 0.5f}, {320, 44}, {210, 0}, {0, 0.5f}));
    auto& slider = track.AddComponent<engine::Slider>();
    // Known by name, so a press (which moves the knob under it) can be aimed at it.
    screens::MakeControl(track, name, [] {});
    slider.minValue = min;
    slider.maxValue = max;
    // Anchored to both ends of the track, so the zero width means no extra beyond it, and only the
    // height of 16 is fixed.
    const RectTransform bar{{0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {0, 16}, {0, 0}, false};
    SceneObject& groove = screens::Widget(track, "groove", bar, "hub_bar");
    groove.sprite->tint = kTrack;
    groove.sprite->preserveAspect = false;
    SceneObject& fill = screens::Widget(track, "fill", bar, "hub_bar");
    fill.sprite->tint = kFill;
    fill.sprite->preserveAspect = false;
    SceneObject& knob = screens::Widget(track, "knob", RectTransform::At({0, 0.5f}, {36, 36}), "hub_knob");
    SceneObject& figure = screens::Label(row, "value", RectTransform::At({1, 0.5f}, {100, 60}, {0, 0}, {1, 0.5f}), "",
                                         look::kSmallFont, engine::TextAlign::Right, look::kGold);
    auto& view = row.AddComponent<SliderLook>();
    view.slider = &slider;
    view.fill = &fill;
    view.knob = &knob;
    view.figure = &figure;
    view.percent = percent;
    return slider;
}

}  // namespace

OptionsMenu& BuildOptionsPanel(SceneObject& canvas) {
    SceneObject& root = screens::Widget(canvas, "OptionsMenu", screens::ShadeRect(), screens::kShadeSprite);
    root.sprite->tint = kDim;
    root.rect->raycastTarget = true;  // the screen under it takes no press while it is open
    SceneObject& panel = screens::Panel(root, "panel", RectTransform::At({0.5f, 0.5f}, {760, 700}));
    // Strictly taller than wide: a square canvas, or one without a Canvas component, keeps scale
    // 1. In portrait the 760 by 700 panel grows to 1064 by 980 with everything in it.
    if (const auto* on = canvas.GetComponent<engine::Canvas>(); on != nullptr && on->referenceResolution.y > on->referenceResolution.x) {
        panel.SetLocalScale({kPortraitScale, kPortraitScale, 1});
    }
    screens::Label(panel, "title", RectTransform::At({0.5f, 1}, {600, 80}, {0, -30}, {0.5f, 1}), "OPTIONS",
                   look::kTitleFont, engine::TextAlign::Center, look::kText);
    // Added before the buttons, whose callbacks hold it by reference.
    auto& menu = root.AddComponent<OptionsMenu>();
    // Rows are 80 high and start 90 apart: music ends 220 below the top and effects begin at 230.
    menu.musicSlider = &SliderRow(panel, "music", "MUSIC", -140, 0, 1, true);
    menu.sfxSlider = &SliderRow(panel, "effects", "EFFECTS", -230, 0, 1, true);
    menu.gSpeedSlider = &SliderRow(panel, "speed", "GAME SPEED", -320, 0.5f, 2, false);
    menu.fullscreenButton = &screens::TextButton(panel, "fullscreen", RectTransform::At({0.5f, 1}, {640, 80}, {0, -420}, {0.5f, 1}),
                                                 "FULLSCREEN: OFF", [&menu] { menu.ToggleFullscreen(); });
    menu.fullscreenButton->FindChild("label")->text->fontSize = look::kSmallFont;
    menu.resumeButton = &screens::TextButton(panel, "resume", RectTransform::At({0.5f, 0}, {300, 96}, {-170, 50}, {0.5f, 0}),
                                             "RESUME", [&menu] { menu.Close(); }, screens::ButtonStyle::main);
    // The question's confirming button calls the same Exit, so the menu itself has to tell the
    // first press from the confirmed one.
    menu.exitButton = &screens::TextButton(panel, "exit", RectTransform::At({0.5f, 0}, {300, 96}, {170, 50}, {0.5f, 0}),
                                           "EXIT GAME", [&menu] { menu.Exit(); }, screens::ButtonStyle::danger);
    // The question covers the panel, so nothing under it takes a press while it asks.
    SceneObject& confirm = screens::ExitQuestion(panel, RectTransform::Stretch(), [&menu] { menu.CancelExit(); },
                                                 [&menu] { menu.Exit(); });
    confirm.SetActive(false);
    menu.exitConfirm = &confirm;
    return menu;
}

}  // namespace quon
