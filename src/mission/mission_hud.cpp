// The counters and turn buttons around the board, and what the turn's events flash on them.
#include "mission/mission_hud.hpp"

#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_effects.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid.hpp"
#include "mission/canvas_pieces.hpp"
#include "mission/event_table.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using Kind = TurnEvent::Kind;

constexpr std::int32_t kAlarmDisplayLimit = 5;  // the counter always reads "n/5"
constexpr engine::Color kRewindUnavailable = engine::Color::Rgb8(175, 230, 231, 255);
constexpr float kStripHeight = 68;
constexpr engine::Vec2 kButtonSize{84, 84};
constexpr float kKillMessageFont = 44;

constexpr float kAlarmIconScale = 3.3f;
constexpr float kAlarmIconSeconds = 1.5f;
constexpr float kSkipFlashScale = 1.4f;
constexpr float kSkipFlashSeconds = 1;
constexpr float kChargeBlinkScale = 3;
constexpr float kChargeBlinkSeconds = 1;
constexpr float kChargePitch = 1.2f;
constexpr float kUnlockPressScale = 0.7f;
constexpr float kUnlockPressSeconds = 1;
constexpr float kRewindPitch = 1.2f;
constexpr float kRedCrossScale = 4.0f;
constexpr float kRedCrossSeconds = 0.7f;
constexpr float kPressScale = 0.7f;
constexpr float kPressSeconds = 1.0f;
constexpr float kRewindEffectScale = 1.0f;
constexpr float kRewindEffectSeconds = 1.0f;

// An icon with its counter to the right, inside a panel laid out left to right.
SceneObject& Counter(SceneObject& panel, const std::string& icon, float x, const char* name) {
    // A counter takes 96 units from x: the 40 wide icon is centred at x + 24 and the number's box
    // runs from x + 48 to x + 96. The callers step x by 92, so the next icon, which begins 4 units
    // into its own slot, starts just where this box ends.
    CanvasWidget(panel, icon, RectTransform::At({0, 0.5f}, {40, 40}, {x + 24, 0}), icon);
    return CanvasText(panel, name, RectTransform::At({0, 0.5f}, {48, 56}, {x + 48, 0}, {0, 0.5f}), "0",
                      kCanvasCounterFont);
}

void ShowCounter(SceneObject* label, std::int32_t value) { engine::SetText(label, std::to_string(value)); }

}  // namespace

// ---------------------------------------------------------------- widgets

// One strip along the top holds every counter, so the board keeps all but a sliver of the
// view; the turn buttons keep to the bottom corners.
void MissionHud::BuildCounters(SceneObject& canvas) {
    SceneObject& alarms = CanvasWidget(canvas, "AlarmPanel",
                                       RectTransform::At({0, 1}, {164, kStripHeight}, {10, -10}, {0, 1}),
                                       kCanvasPanelSprite);
    alarmPanel = &alarms;
    alarmsIcon = &CanvasWidget(alarms, "alarmsIcon", RectTransform::At({0, 0.5f}, {44, 44}, {34, 0}), "icon_alarm");
    alarmsCount = &CanvasText(alarms, "alarmsCount", RectTransform::At({0, 0.5f}, {96, 56}, {64, 0}, {0, 0.5f}),
                              "0/5", kCanvasCounterFont);

    // Starts at 182, 8 units after the alarm panel, which covers 10 to 174. A change to either
    // width has to move this offset too. The panel itself is not kept in a field, as ShowPanelsFor
    // switches just the alarm and resource panels.
    SceneObject& energy = CanvasWidget(canvas, "EnergyPanel",
                                       RectTransform::At({0, 1}, {140, kStripHeight}, {182, -10}, {0, 1}),
                                       kCanvasPanelSprite);
    CanvasWidget(energy, "energyIcon", RectTransform::At({0, 0.5f}, {40, 40}, {30, 0}), "icon_energy");
    powerAmount = &CanvasText(energy, "powerAmount", RectTransform::At({0, 0.5f}, {84, 56}, {54, 0}, {0, 0.5f}),
                              "0/0", kCanvasCounterFont);

    SceneObject& resources = CanvasWidget(canvas, "ResourcePanel",
                                          RectTransform::At({1, 1}, {380, kStripHeight}, {-10, -10}, {1, 1}),
                                          kCanvasPanelSprite);
    // Kept so that a tutorial map can hide the panel in ShowPanelsFor and a Trigger01 droid can
    // bring it back in ShowLootTaken.
    resourcePanel = &resources;
    quonSchemesDisplay = &Counter(resources, "icon_scheme", 8, "quonSchemesDisplay");
    quonMetalsDisplay = &Counter(resources, "icon_metal", 100, "quonMetalsDisplay");
    quonBatteriesDisplay = &Counter(resources, "icon_battery", 192, "quonBatteriesDisplay");
    // The last counter starts at 284 and ends at 380, exactly the panel's width, so a fifth one
    // would need a wider panel.
    quonChipsDisplay = &Counter(resources, "icon_chip", 284, "quonChipsDisplay");
}

void MissionHud::BuildTurnButtons(SceneObject& canvas) {
    SceneObject& rewind = CanvasWidget(canvas, "RewindButton", RectTransform::At({0, 0}, kButtonSize, {10, 10}, {0, 0}),
                                       "btn_rewind");
    rewindButton = &rewind;
    // A child of the rewind button, anchored to its right edge, so it moves and hides with the
    // button. The text is a placeholder until UpdateRewindButton writes the real numbers.
    resetDisplay = &CanvasText(rewind, "resetDisplay", RectTransform::At({1, 0.5f}, {90, 40}, {6, 0}, {0, 0.5f}),
                               "3/3", kCanvasCounterFont);
    skipStep = &CanvasWidget(canvas, "SkipButton", RectTransform::At({1, 0}, kButtonSize, {-10, 10}, {1, 0}),
                             "btn_skip");
}

void MissionHud::BuildKillMessage(SceneObject& canvas) {
    // Starts empty, so the widget can stay active in the middle of the board without showing
    // anything.
    killMessage = &CanvasText(canvas, "killMessage", RectTransform::At({0.5f, 0.5f}, {680, 120}), "",
                              kKillMessageFont, engine::TextAlign::Center);
    killMessage->text->color = engine::Color::FromHex("#ff3d5a");
}

// ---------------------------------------------------------------- events

void MissionHud::Listen(EventTable& on) {
    on.On(Kind::exitUnlocked, [this](const TurnEvent&) {
        if (rewindButton != nullptr) {
            mission_.Flash(&NinjaPrefabs::pressButtonVFX, *rewindButton, kUnlockPressScale, kUnlockPressSeconds, false);
        }
    });
    on.On(Kind::skipped, [this](const TurnEvent&) {
        if (skipStep != nullptr) {
            mission_.Flash(&NinjaPrefabs::pressButtonVFX, *skipStep, kSkipFlashScale, kSkipFlashSeconds, true);
        }
    });
    on.On(Kind::alarmRaised, [this](const TurnEvent&) {
        if (alarmsIcon != nullptr) {
            mission_.Flash(&NinjaPrefabs::alarmIconVFX, *alarmsIcon, kAlarmIconScale, kAlarmIconSeconds, true);
        }
    });
    on.On(Kind::alarmsSupressed, [this](const TurnEvent&) {
        // The flash goes on the panel around the counter, not on the number, hence the test for a
        // parent.
        if (alarmsCount != nullptr && alarmsCount->parent() != nullptr) {
            mission_.Flash(&NinjaPrefabs::whiteDotBlinkVFX, *alarmsCount->parent(), kChargeBlinkScale,
                           kChargeBlinkSeconds, false);
        }
    });
    on.On(Kind::switchedOff, [this](const TurnEvent& event) {
        // A negative entity index means that the event names no droid, and it must not reach the
        // lookup. A droid without a view is skipped as well.
        if (const Droid* droid = event.entity >= 0 ? mission_.boardView.EntityView(event.entity) : nullptr) {
            ShowLootTaken(*droid);
        }
    });
    on.On(Kind::energyRecharged, [this](const TurnEvent& event) { ShowRecharge(event); });
    on.On(Kind::rewound, [this](const TurnEvent&) { ShowRewind(false); });
    // These two numbers are rewritten from the state after the events, so the handlers above just
    // play effects and need not count along. The resource counters are not refreshed here;
    // ShowResourceCounters does that when it is called.
    on.AfterEvents([this] {
        UpdateAlarmsCount();
        UpdatePowerAmount();
    });
    on.On(Kind::rewindRefused, [this](const TurnEvent&) { ShowRewind(true); });
}

// Blinks the energy counter and plays the sound for both kinds of battery, then sends an icon from
// the droid's place if the event's flag is clear and the droid has a view.
void MissionHud::ShowRecharge(const TurnEvent& recharged) {
    if (powerAmount != nullptr) {
        mission_.Flash(&NinjaPrefabs::whiteDotBlinkVFX, *powerAmount, kChargeBlinkScale, kChargeBlinkSeconds, true);
    }
    mission_.PlaySound("batteryCharge", kChargePitch);
    // A power battery blinks itself; a small one sends its icon.
    const Droid* droid = recharged.entity >= 0 ? mission_.boardView.EntityView(recharged.entity) : nullptr;
    if (!recharged.flag && droid != nullptr && powerAmount != nullptr) {
        SendResourceIcon(*droid, *powerAmount, looks::ResourceIcon(ArtifactType::smallBattery));
    }
}

// Serves both outcomes of a rewind request. A refusal gets the red cross and its own sound and
// returns early, so the press and rewind effects below belong to a rewind that took place. The
// sounds play even if the button is absent.
void MissionHud::ShowRewind(bool refused) {
    if (refused) {
        if (rewindButton != nullptr) {
            mission_.Flash(&NinjaPrefabs::redcrossBlinkVFX, *rewindButton, kRedCrossScale, kRedCrossSeconds, true);
        }
        mission_.PlaySound("wrongPlace", kRewindPitch);
        return;
    }
    mission_.PlaySound("resetTurn", kRewindPitch);
    if (rewindButton != nullptr) {
        mission_.Flash(&NinjaPrefabs::pressButtonVFX, *rewindButton, kPressScale, kPressSeconds, true);
        mission_.Flash(&NinjaPrefabs::rewindVFX, *rewindButton, kRewindEffectScale, kRewindEffectSeconds, true);
    }
}

// Shows where the loot of a switched off droid goes, without changing a number. Metal, battery and
// chip share one branch with a blue blink; a scheme blinks yellow. Other kinds of artifact, apart
// from the trigger, show nothing here.
void MissionHud::ShowLootTaken(const Droid& droid) {
    switch (droid.artifactType) {
        case ArtifactType::QuonMetall:
        case ArtifactType::QuonBattery:
        case ArtifactType::QuonChip: {
            SceneObject* counter = droid.artifactType == ArtifactType::QuonMetall    ? quonMetalsDisplay
                                   : droid.artifactType == ArtifactType::QuonBattery ? quonBatteriesDisplay
                                                                                     : quonChipsDisplay;
            // The counter blinks whether or not the droid sends icons; SendsResourceIcons decides
            // just about the flying picture.
            if (counter != nullptr) {
                mission_.Flash(&NinjaPrefabs::blueDotBlinkFVX, *counter, kChargeBlinkScale, kChargeBlinkSeconds, true);
                if (droid.SendsResourceIcons()) {
                    SendResourceIcon(droid, *counter, looks::ResourceIcon(droid.artifactType));
                }
            }
            break;
        }
        case ArtifactType::QuonScheme:
            if (quonSchemesDisplay != nullptr) {
                mission_.Flash(&NinjaPrefabs::yellowDotBlinkFVX, *quonSchemesDisplay, kChargeBlinkScale,
                               kChargeBlinkSeconds, true);
                if (droid.SendsResourceIcons()) {
                    SendResourceIcon(droid, *quonSchemesDisplay, looks::ResourceIcon(ArtifactType::QuonScheme));
                }
            }
            break;
        // On a tutorial map that starts with its resources hidden, this is what reveals the panel.
        case ArtifactType::Trigger01: engine::SetActive(resourcePanel, true); break;
        default: break;
    }
}

// On the canvas, over the counters' strip and under every dialog.
void MissionHud::SendResourceIcon(const Droid& from, SceneObject& counter, std::string_view sprite) {
    // Both the canvas and the camera are needed to turn the droid's place on the board into a
    // canvas position, so without either no icon is made.
    engine::Canvas* canvas = counter.GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = mission_.cameraRig.mainCamera;
    if (canvas == nullptr || camera == nullptr) {
        return;
    }
    const engine::Vec2 start = canvas->ScreenToCanvas(camera->WorldToScreen(from.object().position()));
    SceneObject& icon = canvas->object().AddChild("resourceIcon");
    // Climbs from the counter to its ancestor directly under the canvas, because sibling order
    // decides what is drawn on top. For quonMetalsDisplay that is ResourcePanel. Taking the next
    // index puts the icon just above that panel, while widgets later in the canvas, such as
    // dialogs, still cover it.
    const SceneObject* strip = &counter;
    while (strip->parent() != nullptr && strip->parent() != &canvas->object()) {
        strip = strip->parent();
    }
    icon.SetSiblingIndex(strip->siblingIndex() + 1);
    // Anchored at the canvas's lower left corner to match the coordinates that ScreenToCanvas gave
    // for the start.
    icon.rect = RectTransform::At({0, 0}, {looks::kResourceIconSize, looks::kResourceIconSize}, start);
    engine::SpriteLook look;
    look.name = std::string(sprite);
    look.preserveAspect = true;
    icon.sprite = look;
    // The component gets the counter itself as its target, not the panel found above, which served
    // just for the drawing order.
    icon.AddComponent<ResourceCollected>().targetObject = &counter;
}

// ---------------------------------------------------------------- following the state

void MissionHud::ShowPanelsFor(const MapDescription& map) {
    // The map's two display settings count for tutorials alone. On other maps the panels are left
    // as they are, whatever the settings say.
    if (map.isTutorial) {
        engine::SetActive(alarmPanel, map.showAlarms);
        engine::SetActive(resourcePanel, map.showResources);
    }
}

void MissionHud::UpdateAlarmsCount() {
    // Written as count and limit, so two alarms read "2/5". The 5 is a display constant and is not
    // taken from the map.
    engine::SetText(alarmsCount, std::to_string(mission_.State().ninjaValues.alarms) + "/" +
                                     std::to_string(kAlarmDisplayLimit));
}

// Copies the running mission's amounts, not what the keeper has banked.
void MissionHud::ShowResourceCounters() {
    const NinjaValues& nv = mission_.State().ninjaValues;
    ShowCounter(quonSchemesDisplay, nv.QuonSchemes);
    ShowCounter(quonMetalsDisplay, nv.QuonMetals);
    ShowCounter(quonBatteriesDisplay, nv.QuonBatteries);
    ShowCounter(quonChipsDisplay, nv.QuonChips);
}

void MissionHud::UpdateRewindButton() {
    const MissionState& state = mission_.State();
    // The total comes from the mission's setup, or from the keeper's default when the state has
    // none.
    const std::int32_t limit =
        state.setup != nullptr ? state.setup->rewindsPerAttempt : QuonLevelMapper::kDefaultRewindsLimit;
    // In spite of its name this is the number of rewinds left, while limit above is the total.
    // With 2 left of 3 the label reads "2/3".
    const std::int32_t rewindsLimit = state.rewindsLimit;
    // A rewind needs both a step count of at least zero and a rewind left. If either fails, the
    // button and its label take the pale tint; with rewinds left, the number can therefore be
    // above zero and still look unavailable.
    const engine::Color colour =
        state.stepStorage.steps >= 0 && rewindsLimit > 0 ? engine::Color::White() : kRewindUnavailable;
    if (rewindButton != nullptr && rewindButton->sprite) {
        if (mission_.ninjaPrefabs != nullptr) {
            // The same picture serves both states, so the tint alone tells whether a rewind is
            // possible.
            rewindButton->sprite->name = mission_.ninjaPrefabs->activeUndo;
        }
        rewindButton->sprite->tint = colour;
    }
    engine::SetText(resetDisplay, std::to_string(rewindsLimit) + "/" + std::to_string(limit));
    if (resetDisplay != nullptr && resetDisplay->text) {
        resetDisplay->text->color = colour;
    }
}

// Shows the energy at hand against its limit, so 1 of 3 reads "1/3". It runs after the events,
// which lets a recharge and its blink appear with the new amount.
void MissionHud::UpdatePowerAmount() {
    const NinjaValues& nv = mission_.State().ninjaValues;
    engine::SetText(powerAmount, std::to_string(nv.powerToUse) + "/" + std::to_string(nv.powerToUseLimit));
}

}  // namespace quon
