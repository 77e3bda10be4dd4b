/*
 * Turns a comma-separated device spec into upgraded copies of the keeper's prefabs. Each item
 * passes through syntax, known kind, level range, duplicate and slot count checks in that order,
 * and the first failure sets `error` and drops the whole result. An empty vector therefore means
 * nothing was asked for, while nullopt means a bad spec.
 */
#include "mission/device_spec.hpp"

#include <algorithm>
#include <charconv>

#include "engine/printable.hpp"
#include "level/enum_names.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/skill_bar.hpp"

namespace quon {

std::optional<std::vector<NinjaDevice>> DevicesFromSpec(std::string_view spec, const QuonLevelMapper& keeper,
                                                        std::string& error) {
    std::vector<NinjaDevice> devices;
    if (spec.empty()) {
        return devices;
    }
    std::size_t at = 0;
    // The end position itself is still visited, so a trailing comma yields an empty item and an
    // error: in "Shield:2," `at` becomes 9, equal to the size. Without the comma it becomes 9
    // against a size of 8, and the loop ends.
    while (at <= spec.size()) {
        const std::size_t comma = std::min(spec.find(',', at), spec.size());
        const std::string_view item = spec.substr(at, comma - at);
        at = comma + 1;
        const std::string named = "'" + engine::Printable(std::string(item)) + "'";
        const std::size_t colon = item.find(':');
        std::int32_t level = 0;
        const char* levelEnd = item.data() + item.size();
        // The colon test must come first, as the parse starts just after it. The parse has to
        // reach the item's end, which refuses "2x"; "Shield:" would pass that with no digits,
        // hence the last test. A number too large for the type leaves `level` at 0, for the range
        // check below to refuse.
        if (colon == std::string_view::npos ||
            std::from_chars(item.data() + colon + 1, levelEnd, level).ptr != levelEnd || colon + 1 == item.size()) {
            error = "bad device " + named + ": want QuonIdentifier:LEVEL";
            return std::nullopt;
        }
        const std::string_view name = item.substr(0, colon);
        const auto kind = EnumFromName<QuonDeviceIdentifier>(name);
        const NinjaDevice* prefab = kind && *kind != QuonDeviceIdentifier::None ? keeper.GetQuonDevicePrefab(*kind)
                                                                                 : nullptr;
        if (prefab == nullptr) {
            error = "unknown device " + named;
            return std::nullopt;
        }
        const auto levels = static_cast<std::int32_t>(prefab->upgradeCosts.size());
        if (level < 1 || level > levels) {
            error = "device " + named + ": " + std::string(name) + " has levels 1 to " + std::to_string(levels);
            return std::nullopt;
        }
        if (std::ranges::any_of(devices, [&](const NinjaDevice& d) { return d.QuonIdentifier == *kind; })) {
            error = "device " + named + ": " + std::string(name) + " is equipped twice";
            return std::nullopt;
        }
        if (devices.size() == static_cast<std::size_t>(kSkillSlotCount)) {
            error = "device " + named + ": at most " + std::to_string(kSkillSlotCount) + " devices are equipped";
            return std::nullopt;
        }
        // Upgrades are applied to a copy, so the keeper's prefab stays as it was.
        NinjaDevice device = *prefab;
        QuonLevelMapper::LoadDeviceUpgrades(device, level);
        devices.push_back(std::move(device));
    }
    return devices;
}

}  // namespace quon
