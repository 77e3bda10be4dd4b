#pragma once

#include <cstdint>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"

namespace quon {

struct SavedProgress;

// What the running mission has collected so far, as the keeper carries it, and its banking into
// the saved progress. The mission copies it from the rules' state after every command; the
// rules never read it back.
class MissionMirror {
public:
    std::vector<NinjaDevice> devicesCollectedThisMap;  // scheme parts: copies whose tier is the part
    std::vector<MapKey> mapCollectedMapKeys;
    std::int32_t mapCollectedQuonSchemes = 0;
    std::int32_t mapCollectedQuonMetals = 0;
    std::int32_t mapCollectedQuonBatteries = 0;
    std::int32_t mapCollectedQuonChips = 0;

    // The pick-ups one by one and their taking back on a rewind; the mission mirrors the
    // rules' state whole instead, so tests and tools are their callers.
    void AddDevice(const NinjaDevice& device);
    // The last collected part of the same kind and tier, or null.
    NinjaDevice* FindDevice(const NinjaDevice& device);
    void RemoveDevice(const NinjaDevice& device);
    void AddMapKey(const MapKey& key);
    // The last collected key with the same campaign and map (isCampaignKey not compared), or null.
    MapKey* FindMapKey(const MapKey& key);
    void RemoveMapKey(const MapKey& key);
    void AddThisMapSchemes(std::int32_t count) { mapCollectedQuonSchemes += count; }
    void AddThisMapMetals(std::int32_t count) { mapCollectedQuonMetals += count; }
    void AddThisMapBatteries(std::int32_t count) { mapCollectedQuonBatteries += count; }
    void AddThisMapChips(std::int32_t count) { mapCollectedQuonChips += count; }
    // A new mission: nothing collected, nothing banked.
    void ResetResources();
    // Sum of the four per-map counters.
    std::int32_t CollectedThisMap() const;

    // Banks the running mission into `progress`: scheme parts into devices, resources into
    // totals, new keys. The per-map counters keep their values. Called again in the same
    // mission (a tutorial's abort asked twice, a tutorial exit), it banks only what was collected
    // since: no metal, battery or chip is banked twice. True when a scheme part was new.
    bool BankInto(SavedProgress& progress);
    // The scheme parts alone; true when one was new to the owned devices.
    bool BankDevicesInto(SavedProgress& progress) const;

private:
    // Of the per-map counters, how much BankInto has banked already.
    MapResources banked_{};
};

}  // namespace quon
