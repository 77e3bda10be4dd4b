#pragma once
// Missions with equipped devices: the content's kinds crafted to a level, in slot order.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/canvas.hpp"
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

// A device of one crafted level whose button is `skill`, costing nothing.
inline NinjaDevice ButtonDevice(SkillType type, std::int32_t power, std::int32_t intArg = 0, bool boolArg = false,
                                bool instant = false) {
    NinjaDeviceSkill skill;
    skill.type = type;
    skill.isActive = true;
    skill.power = power;
    skill.intArg1 = intArg;
    skill.boolArg1 = boolArg;
    NinjaDeviceUpgrade level;
    level.deviceSkill = std::make_shared<const NinjaDeviceSkill>(skill);
    level.isActive = true;
    level.IsInstant = instant;
    NinjaDevice device;
    device.Name = "Test device";
    device.upgradeCosts = {level};
    return device;
}

class SkillTest : public InputTest {
protected:
    // A map with `equipment` worn; every kind's one-time help counts as read.
    NinjaController& StartWith(const Equipment& equipment, MapDescription map) {
        return Start(std::move(map), Crafted(game->keeper(), equipment));
    }
    // Where a widget is drawn on screen.
    static engine::Vec2 ScreenCentre(const engine::SceneObject& widget) {
        return widget.GetComponentInParent<engine::Canvas>()->ScreenRect(widget).center();
    }
    const NinjaValues& Values() const { return mission->State().ninjaValues; }
    const std::vector<std::string>& Told() const { return mission->State().heroMessages; }
};

}  // namespace quon::test
