/*
 * Answers questions about one map from its entity lists and stored solutions: which resources it
 * holds, which entry has a given index, what the recorded runs say. AllEntries flattens the lists
 * in kEntityLists order for GetAllSchemes and FindEntry, while CountResources walks the same table
 * itself so it can stop after the first few lists. Some results point into the map and must not
 * outlive it.
 */
#include "content/map_description.hpp"

#include <algorithm>
#include <utility>

namespace quon {

bool MapKey::IsSameKey(const MapKey& other) const {
    return isCampaignKey == other.isCampaignKey && campaign == other.campaign && map == other.map;
}

DroidDescription::DroidDescription(std::int32_t x, std::int32_t y, bool lkr, std::int32_t dindex,
                                   DroidType type, ArtifactType artifact, bool actv,
                                   std::int32_t alrmSF, std::int32_t ltAmount, NinjaDevice nDevice,
                                   std::optional<MapKey> mk, SecretType secretTp)
    : xpos(x),
      ypos(y),
      lookR(lkr),
      index(dindex),
      droidType(type),
      artifactType(artifact),
      active(actv),
      ninjaDevice(std::move(nDevice)) {
    // The last arguments are kept just for the kinds below; for others they are dropped. A robot
    // built with ltAmount 5 still has the default lootAmount.
    if (type == DroidType::secretCard) {
        secretType = secretTp;
    }
    if (type == DroidType::card) {
        alarmSupressFactor = alrmSF;
        mapKey = mk;
        lootAmount = ltAmount;
    }
}

std::vector<const DroidDescription*> MapDescription::AllEntries() const {
    std::vector<const DroidDescription*> entries;
    for (auto list : kEntityLists) {
        for (const auto& entry : this->*list) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

MapResources MapDescription::CountResources(std::size_t listCount) const {
    MapResources r;
    const std::size_t lists = std::min(listCount, kEntityListCount);
    for (std::size_t i = 0; i < lists; ++i) {
        for (const auto& entry : this->*kEntityLists[i]) {
            // Inactive entries add nothing: active QuonChip entries of 3 and 2 plus an inactive
            // one of 4 make 5 chips.
            if (!entry.active) {
                continue;
            }
            switch (entry.artifactType) {
                case ArtifactType::QuonScheme: r.schemes += entry.lootAmount; break;
                case ArtifactType::QuonMetall: r.metals += entry.lootAmount; break;
                case ArtifactType::QuonBattery: r.batteries += entry.lootAmount; break;
                case ArtifactType::QuonChip: r.chips += entry.lootAmount; break;
                default: break;
            }
        }
    }
    return r;
}

MapResources MapDescription::GetMapResources() const {
    return CountResources(kEntityListCount);
}

// Returns copies, and unlike CountResources includes inactive entries, so its size need not match
// the schemes total.
std::vector<DroidDescription> MapDescription::GetAllSchemes() const {
    std::vector<DroidDescription> schemes;
    for (const auto* entry : AllEntries()) {
        if (entry->artifactType == ArtifactType::QuonScheme) {
            schemes.push_back(*entry);
        }
    }
    return schemes;
}

const DroidDescription* MapDescription::FindEntry(std::int32_t entryIndex) const {
    // If two entries share an index, the one in the earlier list wins, or the earlier one within a
    // list.
    for (const auto* entry : AllEntries()) {
        if (entry->index == entryIndex) {
            return entry;
        }
    }
    return nullptr;
}

std::optional<std::int32_t> MapDescription::Par() const {
    return solutions.exit ? std::optional(solutions.exit->turns) : std::nullopt;
}

const StoredRun* MapDescription::BestRun() const {
    return solutions.complete ? &*solutions.complete : nullptr;
}

const std::string& MapDescription::DevicesNeeded() const {
    // Static, so the returned reference stays valid after the call when there is no exit run.
    static const std::string none;
    return solutions.exit ? solutions.exit->devices : none;
}

}  // namespace quon
