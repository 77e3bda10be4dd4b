#include "mission/mission_scene.hpp"

#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

constexpr const char* kPanelSprite = "panel";
constexpr float kCounterFont = 34;
constexpr Vec2 kButtonSize{92, 92};
constexpr float kKillMessageFont = 44;

// Icons and buttons keep their shape; panels stretch to their rect.
SceneObject& Widget(SceneObject& parent, std::string name, RectTransform rect,
                    std::string sprite = {}) {
    SceneObject& w = parent.AddChild(std::move(name));
    w.rect = rect;
    if (!sprite.empty()) {
        engine::SpriteLook look;
        look.preserveAspect = sprite != kPanelSprite;
        look.name = std::move(sprite);
        w.sprite = look;
    }
    return w;
}

SceneObject& Label(SceneObject& parent, std::string name, RectTransform rect, std::string text,
                   float size, engine::TextAlign align = engine::TextAlign::Left) {
    SceneObject& w = Widget(parent, std::move(name), rect);
    engine::TextLook look;
    look.text = std::move(text);
    look.fontSize = size;
    look.align = align;
    w.text = look;
    return w;
}

// An icon with its counter to the right, inside a panel laid out left to right.
SceneObject& Counter(SceneObject& panel, const std::string& icon, float x, const char* name) {
    Widget(panel, icon, RectTransform::At({0, 0.5f}, {48, 48}, {x + 24, 0}), icon);
    return Label(panel, name, RectTransform::At({0, 0.5f}, {80, 60}, {x + 92, 0}, {0.5f, 0.5f}),
                 "0", kCounterFont);
}

}  // namespace

void BuildMissionScene(engine::Engine& engine, SceneObject& root) {
    SceneObject& cameraObject = engine.CreateObject("Main Camera", root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    engine.CreateObject("NinjaPrefabs", root).AddComponent<NinjaPrefabs>();

    SceneObject& board = engine.CreateObject("NinjaController", root);
    auto& controller = board.AddComponent<NinjaController>();
    controller.mainCamera = &camera;

    SceneObject& canvasObject = engine.CreateObject("MissionCanvas", root);
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.rect = RectTransform::Stretch();

    SceneObject& alarms = Widget(canvasObject, "AlarmPanel",
                                 RectTransform::At({0, 1}, {220, 80}, {20, -20}, {0, 1}), kPanelSprite);
    Widget(alarms, "alarmsIcon", RectTransform::At({0, 0.5f}, {56, 56}, {44, 0}), "icon_alarm");
    controller.alarmPanel = &alarms;
    controller.alarmsCount = &Label(alarms, "alarmsCount",
                                    RectTransform::At({0, 0.5f}, {120, 60}, {140, 0}), "0/5",
                                    kCounterFont);

    SceneObject& energy = Widget(canvasObject, "EnergyPanel",
                                 RectTransform::At({0.5f, 1}, {180, 80}, {0, -20}, {0.5f, 1}),
                                 kPanelSprite);
    Widget(energy, "energyIcon", RectTransform::At({0, 0.5f}, {48, 48}, {40, 0}), "icon_energy");
    controller.powerAmount = &Label(energy, "powerAmount",
                                    RectTransform::At({0, 0.5f}, {100, 60}, {120, 0}), "0/0",
                                    kCounterFont);

    SceneObject& resources = Widget(canvasObject, "ResourcePanel",
                                    RectTransform::At({0.5f, 1}, {680, 76}, {0, -110}, {0.5f, 1}),
                                    kPanelSprite);
    controller.resourcePanel = &resources;
    controller.quonSchemesDisplay = &Counter(resources, "icon_scheme", 20, "quonSchemesDisplay");
    controller.quonMetalsDisplay = &Counter(resources, "icon_metal", 185, "quonMetalsDisplay");
    controller.quonBatteriesDisplay =
        &Counter(resources, "icon_battery", 350, "quonBatteriesDisplay");
    controller.quonChipsDisplay = &Counter(resources, "icon_chip", 515, "quonChipsDisplay");

    controller.devicePanel = &Widget(canvasObject, "DevicePanel",
                                     RectTransform::At({0.5f, 0}, {680, 170}, {0, 150}, {0.5f, 0}));

    // Buttons keep to the corners, clear of the hero's column as far as they can.
    SceneObject& rewind = Widget(canvasObject, "RewindButton",
                                 RectTransform::At({0, 0}, kButtonSize, {12, 12}, {0, 0}),
                                 "btn_rewind");
    controller.rewindButton = &rewind;
    controller.resetDisplay = &Label(rewind, "resetDisplay",
                                     RectTransform::At({1, 0.5f}, {90, 40}, {8, 0}, {0, 0.5f}),
                                     "3/3", kCounterFont);
    Widget(canvasObject, "SkipButton", RectTransform::At({1, 0}, kButtonSize, {-12, 12}, {1, 0}),
           "btn_skip");
    controller.exitButton = &Widget(canvasObject, "ExitButton",
                                    RectTransform::At({1, 0}, kButtonSize, {-116, 12}, {1, 0}),
                                    "btn_exit");

    controller.killMessage = &Label(canvasObject, "killMessage",
                                    RectTransform::At({0.5f, 0.5f}, {680, 120}), "",
                                    kKillMessageFont, engine::TextAlign::Center);
    controller.killMessage->text->color = engine::Color::FromHex("#ff3d5a");

    SceneObject& help = Widget(canvasObject, "DeviceHelpDialog", RectTransform::Stretch(), kPanelSprite);
    controller.deviceHelpDialog = &help;
    controller.deviceHelpDialogContainer = &Widget(help, "container", RectTransform::Stretch());
    help.SetActive(false);

    SceneObject& shade = Widget(canvasObject, "BlackShadow", RectTransform::Stretch());
    shade.animation.emplace();
    controller.blackShadow = &shade;
}

}  // namespace quon
