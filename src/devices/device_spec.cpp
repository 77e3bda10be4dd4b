/*
 * Turns a text such as NAME:2,OTHER:1 into device choices, in the order given. Each item is tested
 * for syntax, a known name, its level range, repetition and the limit on equipped devices, and the
 * first failure sets the error and gives no list at all. An empty text gives an empty list, which
 * differs from a failure.
 */
#include "devices/device_spec.hpp"

#include <algorithm>
#include <charconv>

#include "engine/printable.hpp"
#include "level/enum_names.hpp"

namespace quon {

std::optional<std::vector<DeviceChoice>> ReadDeviceSpec(std::string_view spec, const std::vector<NinjaDevice>& prefabs,
                                                        std::string& error) {
    std::vector<DeviceChoice> choices;
    if (spec.empty()) {
        return choices;
    }
    std::size_t at = 0;
    // Running up to and including the size makes a trailing comma count as one more, empty item,
    // which is then refused.
    while (at <= spec.size()) {
        const std::size_t comma = std::min(spec.find(',', at), spec.size());
        const std::string_view item = spec.substr(at, comma - at);
        at = comma + 1;
        const std::string named = "'" + engine::Printable(std::string(item)) + "'";
        const std::size_t colon = item.find(':');
        std::int32_t level = 0;
        const char* levelEnd = item.data() + item.size();
        // The number must fill the rest of the item, so 2x fails. A number too large for the type
        // leaves level at 0, which the range check below refuses.
        if (colon == std::string_view::npos ||
            std::from_chars(item.data() + colon + 1, levelEnd, level).ptr != levelEnd || colon + 1 == item.size()) {
            error = "bad device " + named + ": want QuonIdentifier:LEVEL";
            return std::nullopt;
        }
        const std::string_view name = item.substr(0, colon);
        const auto kind = EnumFromName<QuonDeviceIdentifier>(name);
        const auto prefab = kind && *kind != QuonDeviceIdentifier::None
                                ? std::ranges::find(prefabs, *kind, &NinjaDevice::QuonIdentifier)
                                : prefabs.end();
        if (prefab == prefabs.end()) {
            error = "unknown device " + named;
            return std::nullopt;
        }
        const auto levels = static_cast<std::int32_t>(prefab->upgradeCosts.size());
        if (level < 1 || level > levels) {
            error = "device " + named + ": " + std::string(name) + " has levels 1 to " + std::to_string(levels);
            return std::nullopt;
        }
        if (std::ranges::any_of(choices, [&](const DeviceChoice& c) { return c.prefab->QuonIdentifier == *kind; })) {
            error = "device " + named + ": " + std::string(name) + " is equipped twice";
            return std::nullopt;
        }
        if (choices.size() == kMaxEquippedDevices) {
            error = "device " + named + ": at most " + std::to_string(kMaxEquippedDevices) + " devices are equipped";
            return std::nullopt;
        }
        // Points into prefabs, so that vector must outlive the choices and not be resized
        // meanwhile.
        choices.push_back({&*prefab, level});
    }
    return choices;
}

}  // namespace quon
