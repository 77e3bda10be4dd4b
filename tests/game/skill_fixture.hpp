#pragma once
// Missions with equipped devices: the content's kinds crafted to a level, in slot order.
#include <cstdint>
#include <utility>
#include <vector>

#include "devices/ninja_device.hpp"
#include "input_fixture.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon::test {

using Equipment = std::vector<std::pair<QuonDeviceIdentifier, std::int32_t>>;

inline std::vector<NinjaDevice> Crafted(const QuonLevelMapper& keeper, const Equipment& equipment) {
    std::vector<NinjaDevice> devices;
    for (const auto& [kind, level] : equipment) {
        const NinjaDevice* prefab = keeper.GetQuonDevicePrefab(kind);
        EXPECT_NE(prefab, nullptr);
        if (prefab == nullptr) continue;
        NinjaDevice device = *prefab;
        QuonLevelMapper::LoadDeviceUpgrades(device, level);
        devices.push_back(std::move(device));
    }
    return devices;
}

class SkillTest : public InputTest {
protected:
    // A width x height board with `entries`, the hero at (heroX, heroY), and `equipment` worn.
    NinjaController& StartWith(const Equipment& equipment, MapDescription map) {
        game->StartMission(std::move(map), Crafted(game->keeper(), equipment));
        game->RunFor(1.0);
        mission = game->Mission();
        EXPECT_NE(mission, nullptr);
        return *mission;
    }
    const NinjaValues& Values() const { return mission->State().ninjaValues; }
    const std::vector<std::string>& Told() const { return mission->State().heroMessages; }
};

}  // namespace quon::test
