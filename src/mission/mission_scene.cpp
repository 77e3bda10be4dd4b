#include "mission/mission_scene.hpp"

#include <functional>
#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/droid_move.hpp"
#include "mission/dialog_pick_scheme.hpp"
#include "mission/mission_aids.hpp"
#include "mission/mission_layout.hpp"
#include "mission/mission_results.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

constexpr const char* kPanelSprite = "panel";
constexpr float kCounterFont = 32;
constexpr float kStripHeight = 68;
constexpr Vec2 kButtonSize{84, 84};
constexpr engine::Color kDimmer{0.02f, 0.03f, 0.06f, 0.82f};
constexpr float kKillMessageFont = 44;
constexpr float kCaptionFont = 44;
constexpr float kDialogTextFont = 28;
constexpr float kDevicePanelScale = 0.5f;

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
    Widget(panel, icon, RectTransform::At({0, 0.5f}, {40, 40}, {x + 24, 0}), icon);
    return Label(panel, name, RectTransform::At({0, 0.5f}, {48, 56}, {x + 48, 0}, {0, 0.5f}), "0",
                 kCounterFont);
}

// One answer of a dialog: a panel with its word, pressed with the pointer.
SceneObject& Answer(SceneObject& card, std::string name, float x, const char* word,
                    std::function<void()> pressed) {
    SceneObject& answer = Widget(card, std::move(name),
                                 RectTransform::At({0.5f, 0}, {240, 90}, {x, 36}, {0.5f, 0}), kPanelSprite);
    Label(answer, "label", RectTransform::Stretch(), word, kCounterFont, engine::TextAlign::Center);
    answer.AddComponent<engine::Button>().onClick.AddListener(std::move(pressed));
    return answer;
}

// The leave dialog dims the board like the help dialog: its picture, caption and question,
// what was collected of what the map offers, and the two answers.
void BuildLeaveDialog(SceneObject& canvas, NinjaController& controller) {
    SceneObject& dialog = Widget(canvas, "LeaveDialog", RectTransform::Stretch(), kPanelSprite);
    dialog.sprite->tint = kDimmer;
    dialog.rect->raycastTarget = true;
    SceneObject& card = Widget(dialog, "card", RectTransform::At({0.5f, 0.5f}, {640, 600}), kPanelSprite);
    controller.missionExit.leaveButton =
        &Widget(card, "leaveButton", RectTransform::At({0.5f, 1}, {96, 96}, {0, -30}, {0.5f, 1}), "btn_exit");
    controller.missionExit.lDialogCaption = &Label(card, "lDialogCaption",
                                       RectTransform::At({0.5f, 1}, {580, 60}, {0, -140}, {0.5f, 1}), "",
                                       kCaptionFont, engine::TextAlign::Center);
    controller.missionExit.lDialogText = &Label(card, "lDialogText",
                                    RectTransform::At({0.5f, 1}, {580, 50}, {0, -210}, {0.5f, 1}), "",
                                    kDialogTextFont, engine::TextAlign::Center);
    // The four lines stand in two rows of two, each an icon and "collected/offered".
    SceneObject** lines[] = {&controller.missionExit.schmCollected, &controller.missionExit.mtlCollected,
                                   &controller.missionExit.btrCollected, &controller.missionExit.chpCollected};
    const char* icons[] = {"icon_scheme", "icon_metal", "icon_battery", "icon_chip"};
    const char* names[] = {"schmCollected", "mtlCollected", "btrCollected", "chpCollected"};
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 == 0 ? -250.0f : 30.0f;
        const float y = i < 2 ? -300.0f : -370.0f;
        Widget(card, std::string(icons[i]), RectTransform::At({0.5f, 1}, {48, 48}, {x + 24, y}, {0.5f, 1}), icons[i]);
        *lines[i] =
            &Label(card, names[i], RectTransform::At({0.5f, 1}, {160, 56}, {x + 64, y + 4}, {0, 1}), "0/0",
                   kCounterFont);
    }
    controller.missionExit.lDialogYes = &Answer(card, "lDialogYes", -140, "YES", [&controller] { controller.LeaveMap(); });
    controller.missionExit.lDialogNo = &Answer(card, "lDialogNo", 140, "NO", [&controller] { controller.ContinuePlay(); });
    controller.missionExit.leaveDialog = &dialog;
    dialog.SetActive(false);
}

// A dialog that dims the board, with its card and an OK control that runs Continue.
struct DialogParts {
    SceneObject& dialog;
    SceneObject& card;
    SceneObject& ok;
};

DialogParts BlockingDialog(SceneObject& canvas, NinjaController& controller, std::string name, Vec2 cardSize) {
    SceneObject& dialog = Widget(canvas, std::move(name), RectTransform::Stretch(), kPanelSprite);
    dialog.sprite->tint = kDimmer;
    dialog.rect->raycastTarget = true;
    dialog.animation.emplace();
    SceneObject& card = Widget(dialog, "card", RectTransform::At({0.5f, 0.5f}, cardSize), kPanelSprite);
    SceneObject& ok = Widget(card, "ok", RectTransform::At({0.5f, 0}, {240, 90}, {0, 30}, {0.5f, 0}),
                             kPanelSprite);
    Label(ok, "label", RectTransform::Stretch(), "OK", kCounterFont, engine::TextAlign::Center);
    ok.AddComponent<engine::Button>().onClick.AddListener([&controller] { controller.ContinuePlay(); });
    dialog.SetActive(false);
    return {dialog, card, ok};
}

}  // namespace

void BuildMissionScene(engine::Engine& engine, SceneObject& root) {
    SceneObject& cameraObject = engine.CreateObject("Main Camera", root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Rests until the controller asks it to follow the hero.
    cameraObject.AddComponent<DroidMove>().SetEnabled(false);

    engine.CreateObject("NinjaPrefabs", root).AddComponent<NinjaPrefabs>();

    SceneObject& board = engine.CreateObject("NinjaController", root);
    auto& controller = board.AddComponent<NinjaController>();
    controller.cameraRig.mainCamera = &camera;

    SceneObject& canvasObject = engine.CreateObject("MissionCanvas", root);
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.rect = RectTransform::Stretch();

    // One strip along the top holds every counter, so the board keeps all but a sliver of the
    // view; the turn buttons keep to the bottom corners.
    SceneObject& alarms = Widget(canvasObject, "AlarmPanel",
                                 RectTransform::At({0, 1}, {164, kStripHeight}, {10, -10}, {0, 1}),
                                 kPanelSprite);
    controller.alarmPanel = &alarms;
    controller.alarmsIcon = &Widget(alarms, "alarmsIcon", RectTransform::At({0, 0.5f}, {44, 44}, {34, 0}),
                                    "icon_alarm");
    controller.alarmsCount = &Label(alarms, "alarmsCount",
                                    RectTransform::At({0, 0.5f}, {96, 56}, {64, 0}, {0, 0.5f}), "0/5",
                                    kCounterFont);

    SceneObject& energy = Widget(canvasObject, "EnergyPanel",
                                 RectTransform::At({0, 1}, {140, kStripHeight}, {182, -10}, {0, 1}),
                                 kPanelSprite);
    Widget(energy, "energyIcon", RectTransform::At({0, 0.5f}, {40, 40}, {30, 0}), "icon_energy");
    controller.powerAmount = &Label(energy, "powerAmount",
                                    RectTransform::At({0, 0.5f}, {84, 56}, {54, 0}, {0, 0.5f}), "0/0",
                                    kCounterFont);

    SceneObject& resources = Widget(canvasObject, "ResourcePanel",
                                    RectTransform::At({1, 1}, {380, kStripHeight}, {-10, -10}, {1, 1}),
                                    kPanelSprite);
    controller.resourcePanel = &resources;
    controller.quonSchemesDisplay = &Counter(resources, "icon_scheme", 8, "quonSchemesDisplay");
    controller.quonMetalsDisplay = &Counter(resources, "icon_metal", 100, "quonMetalsDisplay");
    controller.quonBatteriesDisplay = &Counter(resources, "icon_battery", 192, "quonBatteriesDisplay");
    controller.quonChipsDisplay = &Counter(resources, "icon_chip", 284, "quonChipsDisplay");

    // The skill bar keeps to the bottom strip between the turn buttons, off the board: its
    // entries are laid out at full size and the panel is drawn at half of it.
    SceneObject& devices = Widget(canvasObject, "DevicePanel",
                                  RectTransform::At({0.5f, 0}, {680, 170}, {0, 6}, {0.5f, 0}));
    devices.SetLocalScale({kDevicePanelScale, kDevicePanelScale, 1});
    controller.devicePanel = &devices;

    SceneObject& rewind = Widget(canvasObject, "RewindButton",
                                 RectTransform::At({0, 0}, kButtonSize, {10, 10}, {0, 0}), "btn_rewind");
    controller.rewindButton = &rewind;
    controller.resetDisplay = &Label(rewind, "resetDisplay",
                                     RectTransform::At({1, 0.5f}, {90, 40}, {6, 0}, {0, 0.5f}), "3/3",
                                     kCounterFont);
    controller.skipStep = &Widget(canvasObject, "SkipButton",
                                  RectTransform::At({1, 0}, kButtonSize, {-10, 10}, {1, 0}), "btn_skip");
    controller.exitButton = &Widget(canvasObject, "ExitButton",
                                    RectTransform::At({1, 0}, kButtonSize, {-104, 10}, {1, 0}), "btn_exit");

    controller.killMessage = &Label(canvasObject, "killMessage",
                                    RectTransform::At({0.5f, 0.5f}, {680, 120}), "",
                                    kKillMessageFont, engine::TextAlign::Center);
    controller.killMessage->text->color = engine::Color::FromHex("#ff3d5a");

    // The help dialog dims the board; its page fills the card above the OK button.
    SceneObject& help = Widget(canvasObject, "DeviceHelpDialog", RectTransform::Stretch(), kPanelSprite);
    help.sprite->tint = kDimmer;
    help.rect->raycastTarget = true;
    SceneObject& card = Widget(help, "card", RectTransform::At({0.5f, 0.5f}, {640, 760}), kPanelSprite);
    controller.dialogs.deviceHelpDialog = &help;
    SceneObject& page = Widget(card, "container", RectTransform::Stretch());
    page.rect->size = {0, -140};
    page.rect->position = {0, 60};
    controller.dialogs.deviceHelpDialogContainer = &page;
    SceneObject& ok = Widget(card, "ok", RectTransform::At({0.5f, 0}, {240, 90}, {0, 30}, {0.5f, 0}),
                             kPanelSprite);
    Label(ok, "label", RectTransform::Stretch(), "OK", kCounterFont, engine::TextAlign::Center);
    ok.AddComponent<engine::Button>().onClick.AddListener([&controller] { controller.ContinuePlay(); });
    controller.dialogs.deviceHelpDialogOk = &ok;
    help.SetActive(false);

    MissionAids& aids = BuildMissionAids(canvasObject, controller);
    auto& layout = canvasObject.AddComponent<MissionLayout>();
    layout.canvas = canvasObject.GetComponent<engine::Canvas>();
    layout.devicePanel = controller.devicePanel;
    layout.hintText = aids.hintText;
    BuildLeaveDialog(canvasObject, controller);
    const DialogParts note = BlockingDialog(canvasObject, controller, "NoteDialog", {640, 900});
    controller.dialogs.noteDialog = &note.dialog;
    controller.dialogs.noteDialogTitle = &Label(note.card, "title", RectTransform::At({0.5f, 1}, {580, 60}, {0, -30}, {0.5f, 1}),
                                        "", kCounterFont, engine::TextAlign::Center);
    controller.dialogs.noteDialogImage = &Widget(note.card, "image", RectTransform::At({0.5f, 1}, {300, 200}, {0, -100}, {0.5f, 1}),
                                         kPanelSprite);
    controller.dialogs.noteDialogText = &Label(note.card, "text", RectTransform::At({0.5f, 1}, {580, 480}, {0, -320}, {0.5f, 1}),
                                       "", kCounterFont);
    controller.dialogs.noteOkButton = &note.ok;

    const DialogParts droidHelp = BlockingDialog(canvasObject, controller, "DroidHelpDialog", {640, 760});
    controller.dialogs.droidHelpDialog = &droidHelp.dialog;
    controller.dialogs.droidHelpDialogImage = &Widget(droidHelp.card, "image",
                                              RectTransform::At({0.5f, 0.5f}, {560, 560}, {0, 60}), kPanelSprite);
    controller.dialogs.droidHelpDialogOk = &droidHelp.ok;

    // The spotlight help panel: the mission only ever hides it.
    controller.dialogs.helpDialog = &Widget(canvasObject, "HelpDialog", RectTransform::Stretch());
    controller.dialogs.shadowField = &Widget(canvasObject, "ShadowField", RectTransform::Stretch());
    controller.dialogs.shadowHole = &Widget(canvasObject, "ShadowHole", RectTransform::At({0.5f, 0.5f}, {200, 200}));
    for (SceneObject* part : {controller.dialogs.helpDialog, controller.dialogs.shadowField, controller.dialogs.shadowHole}) {
        part->SetActive(false);
    }
    controller.dialogs.helpDialog->rect->raycastTarget = true;
    controller.dialogs.helpDialog->AddComponent<engine::Button>().onClick.AddListener([&controller] {
        controller.dialogs.HideDroidHelp();
    });
    // A tap beside the droid help's card closes it at once.
    droidHelp.dialog.AddComponent<engine::Button>().onClick.AddListener([&controller] {
        controller.dialogs.ResetDroidHelpDialog();
    });

    SceneObject& notice = Widget(canvasObject, "DialogPickScheme",
                                 RectTransform::At({0.5f, 1}, {560, 150}, {0, -110}, {0.5f, 1}), kPanelSprite);
    notice.animation.emplace();
    auto& pick = notice.AddComponent<DialogPickScheme>();
    pick.controller = &controller;
    pick.animator = &*notice.animation;
    pick.deviceImage = &Widget(notice, "deviceImage", RectTransform::At({0, 0.5f}, {110, 110}, {20, 0}, {0, 0.5f}), "icon_scheme");
    pick.descriptionDisplay = &Label(notice, "description", RectTransform::At({0, 1}, {400, 50}, {145, -15}, {0, 1}), "", 26);
    pick.titleDisplay = &Label(notice, "title", RectTransform::At({0, 1}, {400, 60}, {145, -70}, {0, 1}), "", kCounterFont);
    notice.SetActive(false);
    controller.dialogs.devicePickDialog = &pick;

    // Over everything, it fades the screen out before another scene and in after a load.
    SceneObject& shade = Widget(canvasObject, "BlackShadow", RectTransform::Stretch(), "shade");
    shade.sprite->preserveAspect = false;
    shade.animation.emplace();
    controller.blackShadow = &shade;
    // The failure's message and a successful run's results are read over the closing shade.
    controller.killMessage->SetAsLastSibling();
    BuildMissionResults(canvasObject, controller);
}

}  // namespace quon
