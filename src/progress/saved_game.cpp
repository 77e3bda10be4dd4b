// The keeper's lasting state to and from the saved-game record.
#include <algorithm>
#include <ostream>

#include "engine/engine.hpp"
#include "engine/printable.hpp"
#include "content/enum_names.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"

namespace quon {

namespace {

// The braces fill the fields by position, so their order must match the declaration of the target
// type. Fields of the same type that trade places would still compile and would swap their values
// in the save.
nrbf::MapKey ToSave(const MapKey& k) { return {k.isCampaignKey, k.campaign, k.map}; }
MapKey FromSave(const nrbf::MapKey& k) { return {k.isCampaignKey, k.campaign, k.map}; }

nrbf::MapStats ToSave(const MapStats& s) {
    return {s.campIndex, s.mapIndex, s.completionStat, s.alarmsStat, s.attempts, s.IsBlocked, s.isMain};
}
MapStats FromSave(const nrbf::MapStats& s) {
    return {s.campIndex, s.mapIndex, s.completionStat, s.alarmsStat, s.attempts, s.IsBlocked, s.isMain};
}

// The overload of ToSave is picked by the element type, so one template serves both map keys and
// map statistics.
template <class To, class From>
std::vector<To> ConvertAll(const std::vector<From>& list) {
    std::vector<To> out;
    out.reserve(list.size());
    for (const From& item : list) out.push_back(ToSave(item));
    return out;
}

// A record without the list gives an empty one, so old values in the keeper are replaced and not
// kept.
template <class To, class From>
std::vector<To> ConvertBack(const std::optional<std::vector<From>>& list) {
    std::vector<To> out;
    if (!list) return out;
    out.reserve(list->size());
    for (const From& item : *list) out.push_back(FromSave(item));
    return out;
}

// Only the kind, the scheme parts, the level and the seen flag are stored. Everything else about a
// device comes from its template again in RebuildDevices, so changed content takes effect in old
// saves.
std::vector<nrbf::QuonDeviceSave> SaveDevices(const std::vector<NinjaDevice>& devices) {
    std::vector<nrbf::QuonDeviceSave> saved;
    saved.reserve(devices.size());
    for (const NinjaDevice& d : devices) {
        saved.push_back({static_cast<std::int32_t>(d.QuonIdentifier), d.schemePart, d.GetLevel(),
                         d.seenByUser});
    }
    return saved;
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
    if (into.size() < QuonLevelMapper::kMinCampaignEntries) {
        into.resize(QuonLevelMapper::kMinCampaignEntries, false);
    }
}

}  // namespace

// Not a pure read: it also refreshes lastCampaign. IsTutorialPassed, tutorialPassed and
// tutorialCrafted are not set here and keep the defaults of the record, which is why SaveProgress
// sets the first of them afterwards.
nrbf::QuonSave QuonLevelMapper::ConvertDataForSave() {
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
    // The record holds one less than the count of open campaigns: three flags set give
    // lastCampaign 3 and a stored 2. Loading ignores the stored number and counts the flags again.
    lastCampaign = CountTrue(campaignsOpen);
    save.LastCampaign = lastCampaign - 1;
    save.currentCampaign = currentCampaign;
    return save;
}

// Appends to the list, so the caller empties it first. The templates have to be in place by then:
// with the empty default content, each saved device is reported and left out.
void QuonLevelMapper::RebuildDevices(const std::vector<nrbf::QuonDeviceSave>& saved,
                                     std::vector<NinjaDevice>& into) {
    for (const nrbf::QuonDeviceSave& entry : saved) {
        const auto kind = static_cast<QuonDeviceIdentifier>(entry.QuonIdentifier);
        const NinjaDevice* prefab = GetQuonDevicePrefab(kind);
        if (prefab == nullptr) {
            *messages << "saved game: device kind " << EnumLabel(kind)
                      << " has no device template; the device is left out\n";
            continue;
        }
        // A copy, so the saved parts and level never change the template in the catalogue.
        NinjaDevice device = *prefab;
        if (entry.schemesAvailable) {
            const std::vector<bool>& parts = *entry.schemesAvailable;
            // A save that knows more parts than the kind now has keeps them all.
            if (parts.size() > device.schemePart.size()) device.schemePart.resize(parts.size(), false);
            // Only the parts the save knows are overwritten. With four parts in the template and
            // two in the save, the first two come from the save and the last two keep the
            // template's values; with six in the save, the list has grown to six above.
            for (std::size_t i = 0; i < parts.size(); ++i) device.schemePart[i] = parts[i];
        }
        device.seenByUser = entry.seenByUser;
        // The number of upgrade costs is the highest level. With three costs, a saved 5 is
        // reported as level 3 and a saved -1 as level 0.
        const auto levels = static_cast<std::int32_t>(device.upgradeCosts.size());
        if (entry.upgradesDone > levels || entry.upgradesDone < 0) {
            *messages << "saved game: device " << device.Name << " has " << entry.upgradesDone
                      << " upgrades done but " << levels << " levels; it is kept at level "
                      << std::clamp(entry.upgradesDone, 0, levels) << "\n";
        }
        LoadDeviceUpgrades(device, entry.upgradesDone);
        into.push_back(std::move(device));
    }
}

void QuonLevelMapper::ConvertDataFromSave(const nrbf::QuonSave* save) {
    // Without a record nothing is touched, so a new game keeps its defaults.
    if (save) {
        // Both lists are emptied because RebuildDevices only appends; loading twice would
        // otherwise double the devices.
        devicesAvailable.clear();
        devicesToLoad.clear();
        RebuildDevices(OrEmpty(save->devicesAvailable), devicesAvailable);
        RebuildDevices(OrEmpty(save->devicesToLoad), devicesToLoad);
        totalCollectedQuonMetals = save->mtlTotal;
        totalCollectedQuonBatteries = save->btrTotal;
        totalCollectedQuonChips = save->chpTotal;
        mapStats = ConvertBack<MapStats>(save->mapStats);
        // Unlike the device, key and note lists, missing tutorial steps leave the present ones in
        // place, just as missing campaign flags do.
        if (save->tutorialSteps) tutorialSteps = *save->tutorialSteps;
        totalMapKeys = ConvertBack<MapKey>(save->mapKeys);
        TakeCampaignFlags(save->campaignsUnlocked, campaignsUnlocked);
        TakeCampaignFlags(save->campaignsOpen, campaignsOpen);
        ScenarioNote = save->ScenarioNote;
        NotesCoverage = OrEmpty(save->NotesCoverage);
        TovinNotesID = OrEmpty(save->TovinNotesID);
        DeviceHelpID = OrEmpty(save->DeviceHelpID);
        DroidHelpID = OrEmpty(save->DroidHelpID);
        const auto inbox = save->InboxTarget;
        // The number is checked before the cast, with gadgets as the last valid section. A section
        // added after it needs this bound moved, or it would be loaded as none.
        if (inbox < 0 || inbox > static_cast<std::int32_t>(::quon::InboxTarget::gadgets)) {
            *messages << "saved game: unknown records viewer section " << inbox
                      << "; no section is marked\n";
            InboxTarget = ::quon::InboxTarget::none;
        } else {
            InboxTarget = static_cast<::quon::InboxTarget>(inbox);
        }
        // Taken from the count, not added to the value already there: the campaign list reads
        // the save on every visit. Never below the first campaign, so the start screen always
        // has a hub to open.
        lastCampaign = std::clamp(CountTrue(campaignsOpen), 1, kCampaignCount);
        if (save->currentCampaign < 1 || save->currentCampaign > kCampaignCount) {
            *messages << "saved game: campaign " << save->currentCampaign
                      << " does not exist; campaign 1 is current\n";
            currentCampaign = 1;
        } else {
            currentCampaign = save->currentCampaign;
        }
    }
}

// Also settles whether this run may save: saveBlocked_ is decided anew at each read, and
// SaveDataOnDisk obeys it.
std::optional<nrbf::QuonSave> QuonLevelMapper::LoadDataFromDisk() {
    SaveFileRead read = ReadSaveFile(engine().dataFolder(), *messages);
    // A damaged file that could not be renamed must not be replaced by a new game.
    saveBlocked_ = read.damaged && read.keptAs.empty();
    // Replaced at each read, whereas startRead_ keeps what the first read found.
    lastSaveRead_ = {read.save.has_value(), read.damaged, read.keptAs};
    // The move is spelled out because a returned member of a local object would otherwise be
    // copied.
    return std::move(read.save);
}

engine::IoResult QuonLevelMapper::SaveDataOnDisk() {
    engine::IoResult result;
    // Comes before the other checks, so a trial run succeeds even with no record or with saving
    // blocked.
    if (trialRun) return result;
    if (!gameSave) {
        // This failure goes only into the result, while the blocked case prints its own line and
        // WriteSaveFile prints for itself.
        result = engine::IoResult::Fail("the game is not saved: there is no record to write");
    } else if (saveBlocked_) {
        result = engine::IoResult::Fail(engine::Printable(SaveFilePath(engine().dataFolder())) + ": the game is not saved: the unreadable file could not be kept aside");
        *messages << result.error << "\n";
    } else {
        result = WriteSaveFile(engine().dataFolder(), *gameSave, *messages);
    }
    // Holds the text of the latest failure; a later success does not clear it here.
    if (!result) lastFailedSave_ = result.error;
    return result;
}

engine::IoResult QuonLevelMapper::SaveProgress() {
    gameSave = ConvertDataForSave();
    gameSave->IsTutorialPassed = true;
    return SaveDataOnDisk();
}

const QuonLevelMapper::SaveReadState& QuonLevelMapper::ReadSaveAtStart() {
    if (!startRead_) {
        gameSave = LoadDataFromDisk();
        ConvertDataFromSave(gameSave);
        // Set even when the file was missing or damaged, so the read is not repeated. In those
        // cases gameSave is empty and the conversion before it changed nothing.
        startRead_ = lastSaveRead_;
    }
    return *startRead_;
}

std::string QuonLevelMapper::TakeSaveNotice() {
    // Gives the text once per keeper, and only after a start read that found damage; otherwise the
    // answer is an empty string.
    if (!startRead_ || !startRead_->damaged || startNoticeTold_) return {};
    startNoticeTold_ = true;
    return DamagedSaveMessage(*startRead_);
}

std::string QuonLevelMapper::DamagedSaveMessage(const SaveReadState& read) {
    // An empty name means the file still has its own name, the same condition that blocks saving
    // in LoadDataFromDisk, so the promise not to save over it holds.
    if (read.keptAs.empty()) {
        return "Your saved game could not be read. It was left where it is, and this session "
               "will not save over it.";
    }
    return "Your saved game could not be read. It was kept as " + read.keptAs +
           " in the game's data folder, and a new game begins.";
}

}  // namespace quon
