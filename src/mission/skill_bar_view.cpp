// The skill bar on the mission screen: the entries the mission's bar gives, drawn on the device
// panel, and a press shown on its button and on the energy counter.
#include "mission/skill_bar_view.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "mission/canvas_pieces.hpp"
#include "mission/event_table.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

// Draws the bar that the rules hold in the mission's setup and animates each press on it. Build
// makes the panel and has to run before InitDevices, which throws away the old widgets and lays
// out new ones from the current state. accessSkillButtons keeps the order of the setup's access
// list, so one index links a widget, its launcher and the value of a press event. Listen routes
// those events to the press animation, which may still be waiting when the bar is built again.
constexpr float kDevicePanelScale = 0.5f;
// In panel units, before the half scale: an entry of 122 by 152 covers 61 by 76 on the canvas.
constexpr engine::Vec2 kEntrySize{122, 152};
constexpr float kEntryY = -20;
constexpr engine::Vec2 kCostAt{80, 75};
constexpr engine::Vec2 kCostSize{60, 40};
constexpr float kCostFont = 30;
constexpr engine::Color kCostColour = engine::Color::Rgb8(110, 255, 110);
constexpr engine::Vec2 kEnergyIconAt{-35, 80};
constexpr engine::Vec2 kEnergyIconSize{18, 25};
constexpr engine::Color kEmptyTint = engine::Color::Rgb8(255, 255, 255, 100);
constexpr engine::Color kPressedTint = engine::Color::Rgb8(100, 100, 100, 100);
constexpr float kEnergyBlinkScale = 3;
constexpr float kDeviceBlinkScale = 0.6f;
constexpr float kBlinkSeconds = 1;
constexpr float kPressSeconds = 0.7f;

// Takes a fresh child or a template's instance alike. A sprite look that is already there stays
// and only its picture changes, so whatever else the template set on it survives.
SceneObject& Entry(SceneObject& entry, std::string name, std::int32_t x, const std::string& sprite) {
    entry.SetName(std::move(name));
    entry.rect = RectTransform::At({0.5f, 0.5f}, kEntrySize, {static_cast<float>(x), kEntryY});
    if (!entry.sprite) {
        entry.sprite = engine::SpriteLook{};
        entry.sprite->preserveAspect = true;
    }
    entry.sprite->name = sprite;
    return entry;
}

void DestroyAll(std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        object->Destroy();
    }
    objects.clear();
}

}  // namespace

// Its entries are laid out at full size and the panel is drawn at half of it.
void SkillBarView::Build(SceneObject& canvas) {
    // The pivot is at the bottom centre, so scaling shrinks the panel towards its lower edge,
    // which stays 6 units up.
    SceneObject& panel = CanvasWidget(canvas, "DevicePanel", RectTransform::At({0.5f, 0}, {680, 170}, {0, 6}, {0.5f, 0}));
    panel.SetLocalScale({kDevicePanelScale, kDevicePanelScale, 1});
    devicePanel = &panel;
}

// The handler keeps `this`, so the view must stay at its address for as long as the table can call
// it.
void SkillBarView::Listen(EventTable& on) {
    on.On(TurnEvent::Kind::skillPressed, [this](const TurnEvent& event) { ShowSkillPressed(event); });
}

// The old widgets go before the early return, so on a tutorial map the lists end up empty and
// EntryOf finds nothing.
void SkillBarView::InitDevices() {
    DestroyAll(accessSkillButtons);  // the buttons and the device images
    DestroyAll(emptyButtons);
    // These pointers are also in accessSkillButtons, whose objects were just destroyed; here they
    // are only dropped.
    SkillButtons.clear();
    skillCosts.clear();  // they went with their buttons
    engine::SetActive(devicePanel, !mission_.isCurrentMapTutorial);
    if (devicePanel == nullptr || mission_.isCurrentMapTutorial) {
        return;
    }
    const MissionState& state = mission_.State();
    const NinjaPrefabs* prefabs = mission_.ninjaPrefabs;
    engine::TemplateRegistry& templates = mission_.engine().templates();
    for (const SkillBarEntry& e : state.setup->skillBar.access) {
        const NinjaDevice& device = state.setup->devices[static_cast<std::size_t>(e.device)];
        if (!e.IsButton()) {
            const bool made = prefabs != nullptr && templates.Has(prefabs->passiveDeviceBlink);
            SceneObject& image = made ? templates.Instantiate(prefabs->passiveDeviceBlink, *devicePanel)
                                      : devicePanel->AddChild(e.name);
            // A device image takes its place in this list but not in SkillButtons. Leaving it out
            // would shift the index of every entry after it.
            accessSkillButtons.push_back(&Entry(image, e.name, e.x, device.inInventoryEquipped));
            continue;
        }
        SceneObject& button = Entry(devicePanel->AddChild(e.name), e.name, e.x, device.inInventoryEquipped);
        SceneObject& cost = button.AddChild("cost");
        cost.rect = RectTransform::At({0.5f, 0.5f}, kCostSize, kCostAt);
        engine::TextLook text;
        text.text = std::to_string(e.primary->consumption);
        text.color = kCostColour;
        text.fontSize = kCostFont;
        cost.text = text;
        skillCosts.push_back(&cost);
        SceneObject& icon = button.AddChild("energy");
        icon.rect = RectTransform::At({0.5f, 0.5f}, kEnergyIconSize, kEnergyIconAt);
        icon.sprite = engine::SpriteLook{};
        icon.sprite->name = prefabs != nullptr ? prefabs->EnergySprite : std::string{};
        accessSkillButtons.push_back(&button);
        SkillButtons.push_back(&button);
    }
    for (const SkillBarEntry& e : state.setup->skillBar.empty) {
        SceneObject& slot = Entry(devicePanel->AddChild(e.name), e.name, e.x,
                                  prefabs != nullptr ? prefabs->emptyDeviceImage : std::string{});
        // Entry has made sure there is a sprite look, so it can be tinted without a check.
        slot.sprite->tint = kEmptyTint;
        emptyButtons.push_back(&slot);
    }
}

// The index is the position in accessSkillButtons: the third widget gives 2. Empty slots are kept
// in another list and so give -1.
std::int32_t SkillBarView::EntryOf(const SceneObject* control) const {
    const auto at = std::ranges::find(accessSkillButtons, control);
    return control == nullptr || at == accessSkillButtons.end()
               ? -1
               : static_cast<std::int32_t>(at - accessSkillButtons.begin());
}

// The widget's index is used on the current access list, so the bar must have been drawn from that
// same setup. The pointer leads into the setup and is good only as long as it is.
const NinjaSkillLauncher* SkillBarView::LauncherOf(const SceneObject* control) const {
    const std::int32_t entry = EntryOf(control);
    if (entry < 0) {
        return nullptr;
    }
    const SkillBarEntry& e = mission_.State().setup->skillBar.access[static_cast<std::size_t>(entry)];
    return e.primary ? &*e.primary : nullptr;
}

void SkillBarView::ShowSkillPressed(const TurnEvent& pressed) {
    if (pressed.flag) {
        mission_.ScrollOnMove(mission_.State().heroY);  // every button skill starts at the hero's row
    }
    // A negative value turns into a huge unsigned one, so the bound check below drops it along
    // with indexes past the end.
    const auto slot = static_cast<std::size_t>(pressed.value);
    if (slot < accessSkillButtons.size()) {
        mission_.StartSequence(PressButtonAnimation(accessSkillButtons[slot], pressed.flag));
    }
}

engine::Sequence SkillBarView::PressButtonAnimation(SceneObject* button, bool enoughPower) {
    // Kept to compare after the wait: InitDevices destroys the buttons, so `button` may be touched
    // again only if no new load has come in between.
    const std::uint64_t generation = mission_.LoadGeneration();
    if (button->sprite) {
        button->sprite->tint = kPressedTint;
    }
    if (SceneObject* energy = mission_.hud.powerAmount; energy != nullptr && energy->parent() != nullptr) {
        mission_.Flash(enoughPower ? &NinjaPrefabs::blueDotBlinkUI : &NinjaPrefabs::redDotBlinkUI, *energy->parent(),
                       kEnergyBlinkScale, kBlinkSeconds, true);
    }
    mission_.PlaySound(enoughPower ? "deviceOn" : "deviceOutOfEnergy", 1);
    mission_.Flash(enoughPower ? &NinjaPrefabs::greenDeviceBlink : &NinjaPrefabs::redDeviceBlink, *button,
                   kDeviceBlinkScale, kBlinkSeconds, true);
    // The tint ends after 0.7 seconds, while the blinks, given 1 second, are still showing.
    co_await engine::Wait(kPressSeconds);
    // A board built again since has a bar of its own.
    if (generation == mission_.LoadGeneration() && button->sprite) {
        button->sprite->tint = engine::Color::White();
    }
}

}  // namespace quon
