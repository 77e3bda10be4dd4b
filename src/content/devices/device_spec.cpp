/*
 * Turns a device list such as "Shield:2,PhaseDoor:1" into pointers to device templates paired with
 * levels. The text is cut at commas, and each item passes through syntax, kind lookup, level
 * range, duplicate and slot count checks in that order. The first failure fills `error` and drops
 * the whole list, so a caller gets either a complete list or none. The returned choices point into
 * `prefabs`, so that vector must outlive them and must not reallocate meanwhile.
 */
#include "content/devices/device_spec.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/printable.hpp"
#include "content/enum_names.hpp"

namespace quon {

namespace {

// A name as a player may type it: without case or spaces ("phase door", "PHASEDOOR").
std::string Folded(std::string_view name) {
    std::string folded;
    for (const char c : name) {
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold for non-ASCII text. Only the space character
        // is dropped; a tab stays.
        if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// The kind a device list names: by its identifier or its shown name as written, else by either
// folded when only one kind answers to it. End when none does or several do.
std::vector<NinjaDevice>::const_iterator FindKind(std::string_view name, const std::vector<NinjaDevice>& prefabs) {
    // An unknown name leaves `kind` empty, and an empty optional equals no identifier, so only the
    // shown name can match then.
    const auto kind = EnumFromName<QuonDeviceIdentifier>(name);
    auto found = std::ranges::find_if(prefabs, [&](const NinjaDevice& d) {
        return d.QuonIdentifier != QuonDeviceIdentifier::None && (d.QuonIdentifier == kind || d.Name == name);
    });
    if (found != prefabs.end()) {
        return found;
    }
    // An exact match has already won, so folding cannot make a correctly written name ambiguous.
    // `found` equals end() here and marks "no match yet".
    const std::string folded = Folded(name);
    for (auto it = prefabs.begin(); it != prefabs.end(); ++it) {
        if (it->QuonIdentifier == QuonDeviceIdentifier::None ||
            (Folded(EnumLabel(it->QuonIdentifier)) != folded && Folded(it->Name) != folded)) {
            continue;
        }
        // A second entry answering to the same folded name makes it ambiguous. An entry whose
        // identifier and shown name both fold to it still counts once, as the loop goes by entry.
        if (found != prefabs.end()) {
            return prefabs.end();
        }
        found = it;
    }
    return found;
}

// "Shield (Deflector), PhaseDoor (Phase Door), ...": what an unknown name could have been.
std::string KindsNamed(const std::vector<NinjaDevice>& prefabs) {
    std::string list;
    for (const NinjaDevice& device : prefabs) {
        if (device.QuonIdentifier == QuonDeviceIdentifier::None) {
            continue;
        }
        const std::string identifier = EnumLabel(device.QuonIdentifier);
        list += (list.empty() ? "" : ", ") + identifier;
        if (device.Name != identifier) {
            list += " (" + device.Name + ")";
        }
    }
    return list;
}

}  // namespace

std::optional<std::vector<DeviceChoice>> ReadDeviceSpec(std::string_view spec, const std::vector<NinjaDevice>& prefabs,
                                                        std::string& error) {
    std::vector<DeviceChoice> choices;
    if (spec.empty()) {
        return choices;
    }
    std::size_t at = 0;
    // The `<=` lets a trailing comma yield a final empty item: "Shield:2," has size 9 and `at`
    // becomes 9, so the empty item is refused as a bad device. After the last real item `at` is
    // size + 1 and the loop ends.
    while (at <= spec.size()) {
        const std::size_t comma = std::min(spec.find(',', at), spec.size());
        const std::string_view item = spec.substr(at, comma - at);
        at = comma + 1;
        const std::string named = "'" + engine::Printable(std::string(item)) + "'";
        const std::size_t colon = item.find(':');
        std::int32_t level = 0;
        const char* levelEnd = item.data() + item.size();
        // "Shield:" needs the separate size test, because parsing an empty range also stops at
        // levelEnd. A number too large for int32 passes here but leaves `level` at 0, which the
        // range check below refuses.
        if (colon == std::string_view::npos ||
            std::from_chars(item.data() + colon + 1, levelEnd, level).ptr != levelEnd || colon + 1 == item.size()) {
            error = "bad device " + named + ": want QuonIdentifier:LEVEL";
            return std::nullopt;
        }
        const std::string_view name = item.substr(0, colon);
        const auto prefab = FindKind(name, prefabs);
        if (prefab == prefabs.end()) {
            error = "unknown device " + named + "; the devices are " + KindsNamed(prefabs);
            return std::nullopt;
        }
        const auto levels = static_cast<std::int32_t>(prefab->upgradeCosts.size());
        if (level < 1 || level > levels) {
            error = "device " + named + ": " + std::string(name) + " has levels 1 to " + std::to_string(levels);
            return std::nullopt;
        }
        // Comparing template addresses catches one kind given under two names, such as its
        // identifier and its shown name.
        if (std::ranges::any_of(choices, [&](const DeviceChoice& c) { return c.prefab == &*prefab; })) {
            error = "device " + named + ": " + std::string(name) + " is equipped twice";
            return std::nullopt;
        }
        if (choices.size() == kMaxEquippedDevices) {
            error = "device " + named + ": at most " + std::to_string(kMaxEquippedDevices) + " devices are equipped";
            return std::nullopt;
        }
        choices.push_back({&*prefab, level});
    }
    return choices;
}

}  // namespace quon
