#pragma once

// The devices a run equips, written as a command line or a stored solution gives them:
// QuonIdentifier:LEVEL items separated by commas, in slot order ("Shield:2,PhaseDoor:1"); LEVEL
// is the highest crafted level, from 1 to the device's number of levels. A kind may be named by
// the name the screens show too ("Deflector:2,Phase Door:1"), and in any case ("deflector:2")
// where only one kind answers to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/ninja_device.hpp"

namespace quon {

// As many devices as the skill bar has slots.
inline constexpr std::size_t kMaxEquippedDevices = 4;

struct DeviceChoice {
    const NinjaDevice* prefab = nullptr;  // one of the kinds the device list was read against
    std::int32_t level = 0;
};

// The kinds of `prefabs` a device list ("Shield:2,PhaseDoor:1") names, with their levels; none, with `error` naming the item,
// when one is not a kind of `prefabs` (the error then lists them) at a level it has, a kind is given twice, or more than
// kMaxEquippedDevices are. An empty list equips nothing.
std::optional<std::vector<DeviceChoice>> ReadDeviceSpec(std::string_view spec, const std::vector<NinjaDevice>& prefabs,
                                                        std::string& error);

}  // namespace quon
