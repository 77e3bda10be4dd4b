/*
 * Edits the lists of parts and keys picked up in the running mission and transfers them, with the
 * amounts, into the saved progress. Searches run from the newest pick-up, and removals build on
 * them, so the latest match is taken back first. BankInto records the parts, then adds what each
 * amount has gained beyond its mark in banked_, then appends the missing keys. Banking empties
 * nothing here, so ResetResources has to run between missions.
 */
#include "progress/mission_mirror.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "progress/saved_progress.hpp"

namespace quon {

namespace {

// Index of the last element matching `same`, or -1.
template <class T, class Pred>
std::ptrdiff_t LastIndexOf(const std::vector<T>& list, Pred same) {
    // The index is signed so that an empty list starts at -1 and skips the loop; an unsigned one
    // would wrap and never fall below zero.
    for (auto i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i) {
        if (same(list[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

bool SamePart(const NinjaDevice& a, const NinjaDevice& b) {
    return a.QuonIdentifier == b.QuonIdentifier && a.tier == b.tier;
}

bool SameCard(const MapKey& a, const MapKey& b) {
    return a.campaign == b.campaign && a.map == b.map;
}

NinjaDevice* FirstByName(std::vector<NinjaDevice>& list, const std::string& name) {
    auto it = std::ranges::find(list, name, &NinjaDevice::Name);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

void MissionMirror::AddDevice(const NinjaDevice& device) { devicesCollectedThisMap.push_back(device); }

NinjaDevice* MissionMirror::FindDevice(const NinjaDevice& device) {
    auto i = LastIndexOf(devicesCollectedThisMap, [&](const NinjaDevice& d) { return SamePart(d, device); });
    return i < 0 ? nullptr : &devicesCollectedThisMap[static_cast<std::size_t>(i)];
}

void MissionMirror::RemoveDevice(const NinjaDevice& device) {
    if (const NinjaDevice* found = FindDevice(device)) {
        // The distance from the start of the storage turns the found pointer into an iterator. One
        // copy goes; earlier equal parts stay.
        devicesCollectedThisMap.erase(devicesCollectedThisMap.begin() + (found - devicesCollectedThisMap.data()));
    }
}

void MissionMirror::AddMapKey(const MapKey& key) { mapCollectedMapKeys.push_back(key); }

MapKey* MissionMirror::FindMapKey(const MapKey& key) {
    auto i = LastIndexOf(mapCollectedMapKeys, [&](const MapKey& k) { return SameCard(k, key); });
    return i < 0 ? nullptr : &mapCollectedMapKeys[static_cast<std::size_t>(i)];
}

void MissionMirror::RemoveMapKey(const MapKey& key) {
    if (const MapKey* found = FindMapKey(key)) {
        mapCollectedMapKeys.erase(mapCollectedMapKeys.begin() + (found - mapCollectedMapKeys.data()));
    }
}

void MissionMirror::ResetResources() {
    mapCollectedQuonSchemes = 0;
    mapCollectedQuonMetals = 0;
    mapCollectedQuonBatteries = 0;
    mapCollectedQuonChips = 0;
    devicesCollectedThisMap.clear();
    mapCollectedMapKeys.clear();
    // The marks must fall with the counters: if 5 metals stayed marked as banked, a new mission's
    // first 5 would add nothing to the total.
    banked_ = {};
}

std::int32_t MissionMirror::CollectedThisMap() const {
    return mapCollectedQuonSchemes + mapCollectedQuonMetals + mapCollectedQuonBatteries + mapCollectedQuonChips;
}

bool MissionMirror::BankInto(SavedProgress& progress) {
    // Scheme parts and keys are recorded once whatever the calls; amounts need the mark.
    const bool newPart = BankDevicesInto(progress);
    // A total stops at the largest number the saved game holds rather than wrapping negative.
    auto bank = [](std::int32_t& total, std::int32_t collected, std::int32_t& banked) {
        // With 5 already banked, a counter of 8 adds 3 and moves the mark to 8. A counter that has
        // dropped below its mark adds nothing and withdraws nothing from the total.
        if (collected > banked) {
            const std::int32_t haul = collected - banked;
            // Compares against the room left, because adding first could overflow the signed
            // total. The haul is above zero here, so the subtraction stays in range.
            total = total > std::numeric_limits<std::int32_t>::max() - haul ? std::numeric_limits<std::int32_t>::max()
                                                                            : total + haul;
            banked = collected;
        }
    };
    bank(progress.totalCollectedQuonMetals, mapCollectedQuonMetals, banked_.metals);
    bank(progress.totalCollectedQuonBatteries, mapCollectedQuonBatteries, banked_.batteries);
    bank(progress.totalCollectedQuonChips, mapCollectedQuonChips, banked_.chips);
    for (const MapKey& key : mapCollectedMapKeys) {
        // The search covers keys appended earlier in this loop, so a key collected twice in the
        // mission is matched against its first copy.
        const bool banked = std::ranges::any_of(progress.totalMapKeys, [&](const MapKey& k) { return k.IsSameKey(key); });
        if (!banked) progress.totalMapKeys.push_back(key);
    }
    return newPart;
}

bool MissionMirror::BankDevicesInto(SavedProgress& progress) const {
    bool newPart = false;
    for (const NinjaDevice& part : devicesCollectedThisMap) {
        // Looked up afresh for each part, since the push_back below can move the list's elements.
        // It also lets a second part of a newly found device mark the entry that the first one
        // added.
        NinjaDevice* owned = FirstByName(progress.devicesToLoad, part.Name);
        if (owned == nullptr) owned = FirstByName(progress.devicesAvailable, part.Name);
        // A tier outside the kind's scheme parts names no part; there is nothing to record.
        if (part.tier < 0) continue;
        const auto p = static_cast<std::size_t>(part.tier);
        if (owned != nullptr) {
            // A part already marked, or a tier past the end of schemePart, changes nothing and
            // does not count as new.
            if (p < owned->schemePart.size() && !owned->schemePart[p]) {
                owned->schemePart[p] = true;
                newPart = true;
            }
        } else if (p < part.schemePart.size()) {
            NinjaDevice found = part;
            found.schemePart[p] = true;
            newPart = true;
            progress.devicesAvailable.push_back(std::move(found));
        }
    }
    return newPart;
}

}  // namespace quon
