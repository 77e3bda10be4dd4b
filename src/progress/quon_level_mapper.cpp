#include "progress/quon_level_mapper.hpp"

#include <algorithm>
#include <iostream>
#include <limits>
#include <utility>

#include "engine/engine.hpp"
#include "content/content.hpp"
#include "progress/campaign_catalogue.hpp"

namespace quon {

namespace {

// Index of the last element matching `same`, or -1.
template <class T, class Pred>
std::ptrdiff_t LastIndexOf(const std::vector<T>& list, Pred same) {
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

void EraseFirstByName(std::vector<NinjaDevice>& list, const std::string& name) {
    auto it = std::ranges::find(list, name, &NinjaDevice::Name);
    if (it != list.end()) list.erase(it);
}

void AddUniqueId(std::vector<std::int32_t>& ids, std::int32_t id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

}  // namespace

namespace {

const Content kNoContent;
const CampaignCatalogue kNoCampaigns;

}  // namespace

QuonLevelMapper::QuonLevelMapper() : messages(&std::cerr), content_(&kNoContent), campaigns_(&kNoCampaigns) {}

QuonLevelMapper& QuonLevelMapper::Create(engine::Engine& engine) {
    if (QuonLevelMapper* existing = Find(engine)) return *existing;
    engine::Engine::BuildGuard guard(engine);
    return engine.CreateObject("QuonLevelMapper").AddComponent<QuonLevelMapper>();
}

QuonLevelMapper* QuonLevelMapper::Find(engine::Engine& engine) {
    auto usable = [](const QuonLevelMapper* keeper) {
        return keeper != nullptr && !keeper->removed_ && !keeper->object().destroyed();
    };
    // A keeper that has woken sits on a persistent top-level object, so sounds and screens that
    // ask often look at a handful of objects; only a keeper still waiting to wake (or none at
    // all) costs a search of the whole tree.
    for (const auto& top : engine.root().children()) {
        if (!top->persistent()) continue;
        for (const auto& component : top->components()) {
            if (auto* keeper = dynamic_cast<QuonLevelMapper*>(component.get()); usable(keeper)) return keeper;
        }
    }
    for (QuonLevelMapper* keeper : engine.root().GetComponentsInChildren<QuonLevelMapper>(true)) {
        if (usable(keeper)) return keeper;
    }
    return nullptr;
}

void QuonLevelMapper::UseCatalogues(const Content& content, const CampaignCatalogue& campaigns) {
    content_ = &content;
    campaigns_ = &campaigns;
}

void QuonLevelMapper::StartCampaignsAt(const CampaignCatalogue& campaigns) {
    campaignsOpen = campaigns.campaignsOpen;
    campaignsUnlocked = campaigns.campaignsUnlocked;
}

void QuonLevelMapper::Awake() {
    // A scene that brings its own keeper after the first one gives way to it.
    if (Find(engine()) != this) {
        removed_ = true;
        object().Destroy();
        return;
    }
    object().MarkPersistent();
    engine().vSyncCount = 0;
    engine().targetFrameRate = engine().platform() == engine::Platform::Editor ? 30 : 60;
    musicPlayer = &engine().audio();
    _quonAnalytics.service = &engine().analytics();
}

void QuonLevelMapper::Update() {
    if (!removed_) volumeTuner.Update(time().deltaTime());
}

void QuonLevelMapper::AddDevice(const NinjaDevice& device) {
    devicesCollectedThisMap.push_back(device);
}

NinjaDevice* QuonLevelMapper::FindDevice(const NinjaDevice& device) {
    auto i = LastIndexOf(devicesCollectedThisMap,
                         [&](const NinjaDevice& d) { return SamePart(d, device); });
    return i < 0 ? nullptr : &devicesCollectedThisMap[static_cast<std::size_t>(i)];
}

void QuonLevelMapper::RemoveDevice(const NinjaDevice& device) {
    auto i = LastIndexOf(devicesCollectedThisMap,
                         [&](const NinjaDevice& d) { return SamePart(d, device); });
    if (i >= 0) devicesCollectedThisMap.erase(devicesCollectedThisMap.begin() + i);
}

void QuonLevelMapper::AddMapKey(const MapKey& key) { mapCollectedMapKeys.push_back(key); }

MapKey* QuonLevelMapper::FindMapKey(const MapKey& key) {
    auto i = LastIndexOf(mapCollectedMapKeys, [&](const MapKey& k) { return SameCard(k, key); });
    return i < 0 ? nullptr : &mapCollectedMapKeys[static_cast<std::size_t>(i)];
}

void QuonLevelMapper::RemoveMapKey(const MapKey& key) {
    auto i = LastIndexOf(mapCollectedMapKeys, [&](const MapKey& k) { return SameCard(k, key); });
    if (i >= 0) mapCollectedMapKeys.erase(mapCollectedMapKeys.begin() + i);
}

void QuonLevelMapper::ResetResources() {
    mapCollectedQuonSchemes = 0;
    mapCollectedQuonMetals = 0;
    mapCollectedQuonBatteries = 0;
    mapCollectedQuonChips = 0;
    devicesCollectedThisMap.clear();
    mapCollectedMapKeys.clear();
    bankedThisMap_ = {};
}

std::int32_t QuonLevelMapper::CollectedThisMap() const {
    return mapCollectedQuonSchemes + mapCollectedQuonMetals + mapCollectedQuonBatteries +
           mapCollectedQuonChips;
}

void QuonLevelMapper::RetrieveResources() {
    // Scheme parts and keys are recorded once whatever the calls; amounts need the mark.
    RetrieveDevices();
    // A total stops at the largest number the saved game holds rather than wrapping negative.
    auto bank = [](std::int32_t& total, std::int32_t collected, std::int32_t& banked) {
        if (collected > banked) {
            const std::int32_t haul = collected - banked;
            total = total > std::numeric_limits<std::int32_t>::max() - haul ? std::numeric_limits<std::int32_t>::max()
                                                                            : total + haul;
            banked = collected;
        }
    };
    bank(totalCollectedQuonMetals, mapCollectedQuonMetals, bankedThisMap_.metals);
    bank(totalCollectedQuonBatteries, mapCollectedQuonBatteries, bankedThisMap_.batteries);
    bank(totalCollectedQuonChips, mapCollectedQuonChips, bankedThisMap_.chips);
    for (const MapKey& key : mapCollectedMapKeys) {
        const bool banked = std::ranges::any_of(
            totalMapKeys, [&](const MapKey& k) { return k.IsSameKey(key); });
        if (!banked) totalMapKeys.push_back(key);
    }
}

void QuonLevelMapper::RetrieveDevices() {
    for (const NinjaDevice& part : devicesCollectedThisMap) {
        NinjaDevice* owned = FirstByName(devicesToLoad, part.Name);
        if (owned == nullptr) owned = FirstByName(devicesAvailable, part.Name);
        // A tier outside the kind's scheme parts names no part; there is nothing to record.
        if (part.tier < 0) continue;
        const auto p = static_cast<std::size_t>(part.tier);
        if (owned != nullptr) {
            if (p < owned->schemePart.size() && !owned->schemePart[p]) {
                owned->schemePart[p] = true;
                visitFactory = true;
            }
        } else if (p < part.schemePart.size()) {
            NinjaDevice found = part;
            found.schemePart[p] = true;
            visitFactory = true;
            devicesAvailable.push_back(std::move(found));
        }
    }
}

MapResources QuonLevelMapper::GetMapResources() const {
    if (!mapL) return {};
    return mapL->CountResources(MapDescription::kCollectableListCount);
}

void QuonLevelMapper::GetMapResources(std::int32_t& schemes, std::int32_t& metals,
                                      std::int32_t& batteries, std::int32_t& chips) const {
    const MapResources r = GetMapResources();
    schemes = r.schemes;
    metals = r.metals;
    batteries = r.batteries;
    chips = r.chips;
}

std::int32_t QuonLevelMapper::GetMapResourcesCount() const { return GetMapResources().Total(); }

std::int32_t QuonLevelMapper::GetMapDifficulty() const { return mapL ? mapL->complexity : 0; }

std::string QuonLevelMapper::GetMapDescription() const {
    return mapL ? mapL->description : std::string();
}

bool QuonLevelMapper::IsEnoughResources(std::int32_t metals, std::int32_t batteries,
                                        std::int32_t chips) const {
    return IsEnoughMtl(metals) && IsEnoughBtr(batteries) && IsEnoughChp(chips);
}

void QuonLevelMapper::UseResources(std::int32_t metals, std::int32_t batteries,
                                   std::int32_t chips) {
    totalCollectedQuonMetals -= metals;
    totalCollectedQuonBatteries -= batteries;
    totalCollectedQuonChips -= chips;
}

void QuonLevelMapper::MoveToAvailableDevices(const NinjaDevice& device) {
    NinjaDevice moved = device;  // the argument may live in the list it leaves
    EraseFirstByName(devicesToLoad, moved.Name);
    devicesAvailable.push_back(std::move(moved));
}

void QuonLevelMapper::MoveToEquippedDevices(const NinjaDevice& device) {
    NinjaDevice moved = device;
    EraseFirstByName(devicesAvailable, moved.Name);
    devicesToLoad.push_back(std::move(moved));
}

const NinjaDevice* QuonLevelMapper::GetQuonDevicePrefab(QuonDeviceIdentifier kind) const {
    const std::vector<NinjaDevice>& prefabs = content().Devices().devices;
    auto it = std::ranges::find(prefabs, kind, &NinjaDevice::QuonIdentifier);
    return it == prefabs.end() ? nullptr : &*it;
}

void QuonLevelMapper::LoadDeviceUpgrades(NinjaDevice& device, std::int32_t count) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), device.upgradeCosts.size());
    for (std::size_t i = 0; i < n; ++i) device.upgradeCosts[i].isActive = true;
}

void QuonLevelMapper::AddTovinNoteID(std::int32_t id) { AddUniqueId(TovinNotesID, id); }

void QuonLevelMapper::AddDeviceHelpID(std::int32_t id) { AddUniqueId(DeviceHelpID, id); }

void QuonLevelMapper::ShowFinalScreen() {
    showFinalScreen = true;
    engine().scenes().LoadScene("Story");
}

}  // namespace quon
