// The skill bar on the mission screen: the entries the mission's bar gives, drawn on the device
// panel, and a press shown on its button and on the energy counter.

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

// Rebuilds the device panel from the setup's skill bar and animates a button when its skill is
// pressed. InitDevices fills accessSkillButtons in the order of bar.access, and this shared index
// lets LauncherOf go from a control to its launcher and ShowSkillPressed from an event's slot to
// its button. SkillButtons and skillCosts grow together for button entries alone, so their indexes
// shift from accessSkillButtons after a passive entry. The press animation waits before it
// restores the tint, so it checks loadGeneration_ first.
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

// A sprite look that came with a template is kept and only its name replaced, so its other
// settings survive. An object without one gets a new look that preserves the aspect.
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

// The list is cleared after the loop so that no pointer to a destroyed object stays behind.
// Entries must not be null.
void DestroyAll(std::vector<SceneObject*>& objects) {
    for (SceneObject* object : objects) {
        object->Destroy();
    }
    objects.clear();
}

}  // namespace

void NinjaController::InitDevices() {
    DestroyAll(accessSkillButtons);  // the buttons and the device images
    DestroyAll(emptyButtons);
    // These point at the same objects as accessSkillButtons, so they are only forgotten here, not
    // destroyed a second time.
    SkillButtons.clear();
    skillCosts.clear();  // they went with their buttons
    // The lists are emptied before this check, so a tutorial map or a missing panel ends with no
    // buttons rather than those of the last board.
    if (devicePanel == nullptr || isCurrentMapTutorial) {
        return;
    }
    const SkillBar& bar = state_.setup->skillBar;
    for (const SkillBarEntry& e : bar.access) {
        // The device number is used as an index unchecked, so each entry must name a device that
        // exists in the setup.
        const NinjaDevice& device = state_.setup->devices[static_cast<std::size_t>(e.device)];
        if (!e.IsButton()) {
            // The blinking template is used if it is loaded; otherwise a plain child takes its
            // place, and Entry gives it a sprite.
            const bool made = ninjaPrefabs != nullptr && engine().templates().Has(ninjaPrefabs->passiveDeviceBlink);
            SceneObject& image = made ? engine().templates().Instantiate(ninjaPrefabs->passiveDeviceBlink, *devicePanel)
                                      : devicePanel->AddChild(e.name);
            // Passive images go into this list too, which keeps its indexes equal to those of
            // bar.access.
            accessSkillButtons.push_back(&Entry(image, e.name, e.x, device.inInventoryEquipped));
            continue;
        }
        SceneObject& button = Entry(devicePanel->AddChild(e.name), e.name, e.x, device.inInventoryEquipped);
        SceneObject& cost = button.AddChild("cost");
        cost.rect = RectTransform::At({0.5f, 0.5f}, kCostSize, kCostAt);
        engine::TextLook text;
        // A button entry must have a primary launcher, because its consumption is read without a
        // check.
        text.text = std::to_string(e.primary->consumption);
        text.color = kCostColour;
        text.fontSize = kCostFont;
        cost.text = text;
        skillCosts.push_back(&cost);
        SceneObject& icon = button.AddChild("energy");
        icon.rect = RectTransform::At({0.5f, 0.5f}, kEnergyIconSize, kEnergyIconAt);
        icon.sprite = engine::SpriteLook{};
        icon.sprite->name = ninjaPrefabs != nullptr ? ninjaPrefabs->EnergySprite : std::string{};
        accessSkillButtons.push_back(&button);
        SkillButtons.push_back(&button);
    }
    for (const SkillBarEntry& e : bar.empty) {
        SceneObject& slot = Entry(devicePanel->AddChild(e.name), e.name, e.x,
                                  ninjaPrefabs != nullptr ? ninjaPrefabs->emptyDeviceImage : std::string{});
        slot.sprite->tint = kEmptyTint;
        emptyButtons.push_back(&slot);
    }
}

// The position in accessSkillButtons is the position in bar.access: the control at index 2 belongs
// to access[2]. Null comes back for a null or unknown control and for an entry without a primary
// launcher. The pointer leads into the setup, so it must not outlive it.
const NinjaSkillLauncher* NinjaController::LauncherOf(const SceneObject* control) const {
    const auto at = std::ranges::find(accessSkillButtons, control);
    if (control == nullptr || at == accessSkillButtons.end()) {
        return nullptr;
    }
    const SkillBarEntry& entry = state_.setup->skillBar.access[static_cast<std::size_t>(at - accessSkillButtons.begin())];
    return entry.primary ? &*entry.primary : nullptr;
}

void NinjaController::ShowSkillPressed(const TurnEvent& pressed) {
    if (pressed.flag) {
        ScrollOnMove(state_.heroY);  // every button skill starts at the hero's row
    }
    // A negative value becomes a huge index, so the one size check rejects it along with slots
    // past the end, and with every slot when the bar is empty.
    const auto slot = static_cast<std::size_t>(pressed.value);
    if (slot < accessSkillButtons.size()) {
        StartSequence(PressButtonAnimation(accessSkillButtons[slot], pressed.flag));
    }
}

engine::Sequence NinjaController::PressButtonAnimation(SceneObject* button, bool enoughPower) {
    // Taken before the wait, to be compared with the current generation after it.
    const std::uint64_t generation = loadGeneration_;
    if (button->sprite) {
        button->sprite->tint = kPressedTint;
    }
    // The blink is put on the counter's parent, so a counter without a parent gets none.
    if (powerAmount != nullptr && powerAmount->parent() != nullptr) {
        Flash(enoughPower ? &NinjaPrefabs::blueDotBlinkUI : &NinjaPrefabs::redDotBlinkUI, *powerAmount->parent(),
              kEnergyBlinkScale, kBlinkSeconds, true);
    }
    PlaySound(enoughPower ? "deviceOn" : "deviceOutOfEnergy", 1);
    Flash(enoughPower ? &NinjaPrefabs::greenDeviceBlink : &NinjaPrefabs::redDeviceBlink, *button, kDeviceBlinkScale,
          kBlinkSeconds, true);
    co_await engine::Wait(kPressSeconds);
    // A board built again since has a bar of its own.
    if (generation == loadGeneration_ && button->sprite) {
        button->sprite->tint = engine::Color::White();
    }
}

}  // namespace quon
