/*
 * Converts the player's progress to and from the saved-game record, and applies the rules for
 * spending resources and moving devices between lists. Saving reduces a device to its kind, scheme
 * parts, level and seen flag; loading copies the template of that kind and lays those values over
 * it, so names and upgrade costs come from the templates. Unusable values are clamped, replaced or
 * left out with a line on the message stream, and the load goes on. A record without tutorial
 * steps or campaign arrays leaves the present ones standing, so the state before a load matters.
 */
#include "progress/saved_progress.hpp"

#include <algorithm>
#include <ostream>
#include <utility>

#include "content/enum_names.hpp"
#include "progress/campaign_catalogue.hpp"

namespace quon {

namespace {

// Removes one entry at most: of two devices with the same name the second stays, and an unknown
// name changes nothing.
void EraseFirstByName(std::vector<NinjaDevice>& list, const std::string& name) {
    auto it = std::ranges::find(list, name, &NinjaDevice::Name);
    if (it != list.end()) list.erase(it);
}

void AddUniqueId(std::vector<std::int32_t>& ids, std::int32_t id) {
    if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

// These conversions fill the structs by position, so a field added or moved on either side has to
// be matched in both directions.
nrbf::MapKey ToSave(const MapKey& k) { return {k.isCampaignKey, k.campaign, k.map}; }
MapKey FromSave(const nrbf::MapKey& k) { return {k.isCampaignKey, k.campaign, k.map}; }

nrbf::MapStats ToSave(const MapStats& s) {
    return {s.campIndex, s.mapIndex, s.completionStat, s.alarmsStat, s.attempts, s.IsBlocked, s.isMain};
}
MapStats FromSave(const nrbf::MapStats& s) {
    return {s.campIndex, s.mapIndex, s.completionStat, s.alarmsStat, s.attempts, s.IsBlocked, s.isMain};
}

// To appears only in the result, so callers have to name it. The free ToSave overloads are called
// from here because inside SavedProgress the member of the same name would hide them.
template <class To, class From>
std::vector<To> ConvertAll(const std::vector<From>& list) {
    std::vector<To> out;
    out.reserve(list.size());
    for (const From& item : list) out.push_back(ToSave(item));
    return out;
}

template <class To, class From>
std::vector<To> ConvertBack(const std::optional<std::vector<From>>& list) {
    std::vector<To> out;
    if (!list) return out;
    out.reserve(list->size());
    for (const From& item : *list) out.push_back(FromSave(item));
    return out;
}

std::vector<nrbf::QuonDeviceSave> SaveDevices(const std::vector<NinjaDevice>& devices) {
    std::vector<nrbf::QuonDeviceSave> saved;
    saved.reserve(devices.size());
    for (const NinjaDevice& d : devices) {
        // Only the number of upgrades is stored, not which ones are active; RebuildDevices turns
        // it back into flags counted from the front.
        saved.push_back({static_cast<std::int32_t>(d.QuonIdentifier), d.schemePart, d.GetLevel(),
                         d.seenByUser});
    }
    return saved;
}

// Appends to `into` without emptying it, so TakeSave clears both lists first. The saved order is
// kept, minus the devices whose kind has no template.
void RebuildDevices(const std::vector<nrbf::QuonDeviceSave>& saved, const std::vector<NinjaDevice>& templates,
                    std::ostream& messages, std::vector<NinjaDevice>& into) {
    for (const nrbf::QuonDeviceSave& entry : saved) {
        const auto kind = static_cast<QuonDeviceIdentifier>(entry.QuonIdentifier);
        auto prefab = std::ranges::find(templates, kind, &NinjaDevice::QuonIdentifier);
        if (prefab == templates.end()) {
            messages << "saved game: device kind " << EnumLabel(kind)
                     << " has no device template; the device is left out\n";
            continue;
        }
        NinjaDevice device = *prefab;
        if (entry.schemesAvailable) {
            const std::vector<bool>& parts = *entry.schemesAvailable;
            // A save that knows more parts than the kind now has keeps them all.
            if (parts.size() > device.schemePart.size()) device.schemePart.resize(parts.size(), false);
            // Overwrites only the parts the save knows: with 2 saved parts and 4 in the template,
            // the last two keep the template's values.
            for (std::size_t i = 0; i < parts.size(); ++i) device.schemePart[i] = parts[i];
        }
        device.seenByUser = entry.seenByUser;
        const auto levels = static_cast<std::int32_t>(device.upgradeCosts.size());
        // This only reports; the clamping itself happens in LoadDeviceUpgrades. With 3 levels, a
        // saved 5 ends at level 3 and a saved -1 at level 0.
        if (entry.upgradesDone > levels || entry.upgradesDone < 0) {
            messages << "saved game: device " << device.Name << " has " << entry.upgradesDone
                     << " upgrades done but " << levels << " levels; it is kept at level "
                     << std::clamp(entry.upgradesDone, 0, levels) << "\n";
        }
        SavedProgress::LoadDeviceUpgrades(device, entry.upgradesDone);
        into.push_back(std::move(device));
    }
}

std::int32_t CountTrue(const std::vector<bool>& flags) {
    return static_cast<std::int32_t>(std::ranges::count(flags, true));
}

// A missing list is an empty one.
template <class T>
std::vector<T> OrEmpty(const std::optional<std::vector<T>>& list) {
    return list ? *list : std::vector<T>{};
}

// The campaign arrays are written at campaign number + 1, so they keep at least the length the
// rules index; a record without one keeps the authored array.
void TakeCampaignFlags(const std::optional<std::vector<bool>>& saved, std::vector<bool>& into) {
    if (!saved) return;
    into = *saved;
    // A saved array of 4 flags grows to 9 with the new ones false, while one of 12 keeps its
    // length.
    if (into.size() < SavedProgress::kMinCampaignEntries) {
        into.resize(SavedProgress::kMinCampaignEntries, false);
    }
}

}  // namespace

// Sets the two arrays only; lastCampaign and currentCampaign keep their values.
void SavedProgress::StartCampaignsAt(const CampaignCatalogue& campaigns) {
    campaignsOpen = campaigns.campaignsOpen;
    campaignsUnlocked = campaigns.campaignsUnlocked;
}

bool SavedProgress::IsEnoughResources(std::int32_t metals, std::int32_t batteries, std::int32_t chips) const {
    return IsEnoughMtl(metals) && IsEnoughBtr(batteries) && IsEnoughChp(chips);
}

// There is no floor: 3 metals less a cost of 5 leaves -2.
void SavedProgress::UseResources(std::int32_t metals, std::int32_t batteries, std::int32_t chips) {
    totalCollectedQuonMetals -= metals;
    totalCollectedQuonBatteries -= batteries;
    totalCollectedQuonChips -= chips;
}

void SavedProgress::MoveToAvailableDevices(const NinjaDevice& device) {
    NinjaDevice moved = device;  // the argument may live in the list it leaves
    EraseFirstByName(devicesToLoad, moved.Name);
    devicesAvailable.push_back(std::move(moved));
}

void SavedProgress::MoveToEquippedDevices(const NinjaDevice& device) {
    // Copied before the erase, which shifts later entries down: a reference into devicesAvailable
    // would then name another device or none.
    NinjaDevice moved = device;
    EraseFirstByName(devicesAvailable, moved.Name);
    devicesToLoad.push_back(std::move(moved));
}

// Negative counts become 0 before the cast, since -1 as an unsigned size would activate every
// level. Flags are only set, so a device with two active levels keeps both when called with 1.
void SavedProgress::LoadDeviceUpgrades(NinjaDevice& device, std::int32_t count) {
    const auto n = std::min(static_cast<std::size_t>(std::max(count, 0)), device.upgradeCosts.size());
    for (std::size_t i = 0; i < n; ++i) device.upgradeCosts[i].isActive = true;
}

void SavedProgress::AddTovinNoteID(std::int32_t id) { AddUniqueId(TovinNotesID, id); }

void SavedProgress::AddDeviceHelpID(std::int32_t id) { AddUniqueId(DeviceHelpID, id); }

nrbf::QuonSave SavedProgress::ToSave() {
    nrbf::QuonSave save;
    save.devicesAvailable = SaveDevices(devicesAvailable);
    save.devicesToLoad = SaveDevices(devicesToLoad);
    save.mtlTotal = totalCollectedQuonMetals;
    save.btrTotal = totalCollectedQuonBatteries;
    save.chpTotal = totalCollectedQuonChips;
    save.mapKeys = ConvertAll<nrbf::MapKey>(totalMapKeys);
    save.mapStats = ConvertAll<nrbf::MapStats>(mapStats);
    save.tutorialSteps = tutorialSteps;
    save.campaignsUnlocked = campaignsUnlocked;
    save.campaignsOpen = campaignsOpen;
    save.ScenarioNote = ScenarioNote;
    save.NotesCoverage = NotesCoverage;
    save.TovinNotesID = TovinNotesID;
    save.DeviceHelpID = DeviceHelpID;
    save.DroidHelpID = DroidHelpID;
    save.InboxTarget = static_cast<std::int32_t>(InboxTarget);
    // Updates the member too, which is why this method is not const. Three open campaigns give
    // lastCampaign 3 and a stored LastCampaign of 2; TakeSave ignores the stored number and counts
    // the flags again.
    lastCampaign = CountTrue(campaignsOpen);
    save.LastCampaign = lastCampaign - 1;
    save.currentCampaign = currentCampaign;
    return save;
}

void SavedProgress::TakeSave(const nrbf::QuonSave& save, const std::vector<NinjaDevice>& templates,
                             std::ostream& messages) {
    devicesAvailable.clear();
    devicesToLoad.clear();
    RebuildDevices(OrEmpty(save.devicesAvailable), templates, messages, devicesAvailable);
    RebuildDevices(OrEmpty(save.devicesToLoad), templates, messages, devicesToLoad);
    totalCollectedQuonMetals = save.mtlTotal;
    totalCollectedQuonBatteries = save.btrTotal;
    totalCollectedQuonChips = save.chpTotal;
    mapStats = ConvertBack<MapStats>(save.mapStats);
    if (save.tutorialSteps) tutorialSteps = *save.tutorialSteps;
    totalMapKeys = ConvertBack<MapKey>(save.mapKeys);
    TakeCampaignFlags(save.campaignsUnlocked, campaignsUnlocked);
    // Has to come before lastCampaign is worked out below, because that count reads this array.
    TakeCampaignFlags(save.campaignsOpen, campaignsOpen);
    ScenarioNote = save.ScenarioNote;
    NotesCoverage = OrEmpty(save.NotesCoverage);
    TovinNotesID = OrEmpty(save.TovinNotesID);
    DeviceHelpID = OrEmpty(save.DeviceHelpID);
    DroidHelpID = OrEmpty(save.DroidHelpID);
    const auto inbox = save.InboxTarget;
    // The range check takes gadgets as the highest value, so an enumerator placed after it would
    // be refused here until the bound is moved. The type is written with its namespace because the
    // member InboxTarget hides the plain name.
    if (inbox < 0 || inbox > static_cast<std::int32_t>(::quon::InboxTarget::gadgets)) {
        messages << "saved game: unknown records viewer section " << inbox << "; no section is marked\n";
        InboxTarget = ::quon::InboxTarget::none;
    } else {
        InboxTarget = static_cast<::quon::InboxTarget>(inbox);
    }
    // Taken from the count, not added to the value already there: the campaign list reads
    // the save on every visit. Never below the first campaign, so the start screen always
    // has a hub to open.
    lastCampaign = std::clamp(CountTrue(campaignsOpen), 1, kCampaignCount);
    // With 7 campaigns, both 0 and 8 fall back to campaign 1. Whether the chosen campaign is open
    // is not checked.
    if (save.currentCampaign < 1 || save.currentCampaign > kCampaignCount) {
        messages << "saved game: campaign " << save.currentCampaign << " does not exist; campaign 1 is current\n";
        currentCampaign = 1;
    } else {
        currentCampaign = save.currentCampaign;
    }
}

}  // namespace quon
