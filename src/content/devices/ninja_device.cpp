/*
 * Derives a device's crafting state from its upgrade entries and scheme parts instead of storing a
 * level. The count of active entries doubles as an index, so active entries must come first
 * without gaps: with two of three active, the level is 2, the next upgrade is entry 2 and the last
 * is entry 1.
 */
#include "content/devices/ninja_device.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quon {

std::int32_t NinjaDevice::GetLevel() const {
    return static_cast<std::int32_t>(std::ranges::count_if(
        upgradeCosts, [](const NinjaDeviceUpgrade& u) { return u.isActive; }));
}

const NinjaDeviceUpgrade& NinjaDevice::GetNextUpgrade() const {
    const auto level = static_cast<std::size_t>(GetLevel());
    // With NDEBUG the assert vanishes, so callers must make sure a level is left, for instance
    // through IsUpgradeAvailable.
    assert(level < upgradeCosts.size());
    return upgradeCosts[level];
}

NinjaDeviceUpgrade& NinjaDevice::GetNextUpgrade() {
    // The cast only takes off the const that std::as_const added; the object itself is not const
    // here.
    return const_cast<NinjaDeviceUpgrade&>(std::as_const(*this).GetNextUpgrade());
}

const NinjaDeviceUpgrade& NinjaDevice::GetLastUpgrade() const {
    const auto level = GetLevel();
    assert(level >= 1);
    return upgradeCosts[static_cast<std::size_t>(level - 1)];
}

std::int32_t NinjaDevice::FoundSchemeParts() const {
    return static_cast<std::int32_t>(std::ranges::count(schemePart, true));
}

bool NinjaDevice::IsUpgradeAvailable() const {
    const bool levelLeft = std::ranges::any_of(
        upgradeCosts, [](const NinjaDeviceUpgrade& u) { return !u.isActive; });
    // Going from level 2 to 3 takes at least three found parts.
    return levelLeft && GetLevel() < FoundSchemeParts();
}

}  // namespace quon
