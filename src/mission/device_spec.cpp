/*
 * Turns a spec into equipped devices: the reader checks the text against the keeper's content,
 * then each chosen prefab is copied and raised to its level.
 */
#include "mission/device_spec.hpp"

#include "content/devices/device_spec.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/skill_bar.hpp"

namespace quon {

// Changing only one of the two limits stops the build.
static_assert(kMaxEquippedDevices == static_cast<std::size_t>(kSkillSlotCount));

std::optional<std::vector<NinjaDevice>> DevicesFromSpec(std::string_view spec, const QuonLevelMapper& keeper,
                                                        std::string& error) {
    const std::optional<std::vector<DeviceChoice>> choices = ReadDeviceSpec(spec, keeper.content().Devices().devices, error);
    if (!choices) {
        return std::nullopt;
    }
    std::vector<NinjaDevice> devices;
    for (const DeviceChoice& choice : *choices) {
        // A copy, so the upgrades leave the content's own prefab untouched.
        NinjaDevice device = *choice.prefab;
        QuonLevelMapper::LoadDeviceUpgrades(device, choice.level);
        devices.push_back(std::move(device));
    }
    return devices;
}

}  // namespace quon
