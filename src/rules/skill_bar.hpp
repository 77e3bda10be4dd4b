#pragma once

// The skill bar as the equipped devices give it: one entry per device with a button or an
// image, the empty slots that fill it to four, and the passive and mission-start launchers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/devices/ninja_skill_launcher.hpp"

namespace quon {

struct SkillBarEntry {
    std::int32_t device = -1;  // its device in the mission's list; -1 for an empty slot
    std::int32_t x = 0;        // local x on the device panel
    std::string name;          // "freeze_button", "addEnergyAndLimit_img", "empty_button"
    std::optional<NinjaSkillLauncher> primary;  // a button's launchers (index 1 and 2)
    std::optional<NinjaSkillLauncher> secondary;

    bool IsButton() const { return primary.has_value(); }
    bool operator==(const SkillBarEntry&) const = default;
};

struct SkillBar {
    // Buttons and device images in slot order; keys 1 to 4 address the first four.
    std::vector<SkillBarEntry> access;
    std::vector<SkillBarEntry> empty;
    std::vector<NinjaSkillLauncher> passiveSkills;
    std::vector<NinjaSkillLauncher> enterSkills;

    // Every entry, the empty slots among them, by position.
    std::vector<const SkillBarEntry*> InSlotOrder() const;
};

inline constexpr std::int32_t kSkillSlotCount = 4;
inline constexpr std::int32_t kSkillSlotFirstX = -250;
inline constexpr std::int32_t kSkillSlotStep = 170;

// Each device by the skills of its highest crafted level, in list order. A level whose button
// skill is switched off gives its device nothing.
SkillBar BuildSkillBar(const std::vector<NinjaDevice>& devices);

}  // namespace quon
