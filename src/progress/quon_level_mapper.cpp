/*
 * Finds, creates and wakes the one progress keeper, and joins its inherited parts to the engine
 * and the catalogues. Create returns the keeper that Find sees or builds a new one; on waking, a
 * keeper asks Find whether it is the one to stay, and only then takes its audio player and
 * analytics service from the engine. Banking, settings and saved-game calls pass the engine's
 * services and the message stream on to the parts that do the work.
 */
#include "progress/quon_level_mapper.hpp"

#include <algorithm>
#include <iostream>
#include <utility>

#include "engine/engine.hpp"
#include "content/content.hpp"
#include "progress/campaign_catalogue.hpp"

namespace quon {

namespace {

// Empty catalogues that live as long as the program. They keep content_ and campaigns_ from being
// null, so a lookup before UseCatalogues finds nothing instead of following a null pointer.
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

void QuonLevelMapper::Awake() {
    // A scene that brings its own keeper after the first one gives way to it.
    if (Find(engine()) != this) {
        // Set before Destroy, because Find skips a keeper with this flag and Update stops ticking
        // the music for it.
        removed_ = true;
        object().Destroy();
        return;
    }
    // Reached only by the keeper that stays. The quick pass in Find looks at persistent objects
    // only, so without this mark each call would search the whole tree.
    object().MarkPersistent();
    engine().vSyncCount = 0;
    engine().targetFrameRate = engine().platform() == engine::Platform::Editor ? 30 : 60;
    musicPlayer = &engine().audio();
    _quonAnalytics.service = &engine().analytics();
}

void QuonLevelMapper::Update() {
    if (!removed_) TickMusic(time().deltaTime());
}

// The pointer leads into the content's own list and is good only while that list stays unchanged.
// Copy the template to get a device that can be altered.
const NinjaDevice* QuonLevelMapper::GetQuonDevicePrefab(QuonDeviceIdentifier kind) const {
    const std::vector<NinjaDevice>& prefabs = content().Devices().devices;
    auto it = std::ranges::find(prefabs, kind, &NinjaDevice::QuonIdentifier);
    return it == prefabs.end() ? nullptr : &*it;
}

void QuonLevelMapper::RetrieveResources() {
    // The flag is only raised here, so banking without a new part leaves an earlier request
    // standing.
    if (BankInto(*this)) visitFactory = true;
}

void QuonLevelMapper::RetrieveDevices() {
    if (BankDevicesInto(*this)) visitFactory = true;
}

void QuonLevelMapper::ShowFinalScreen() {
    showFinalScreen = true;
    engine().scenes().LoadScene("Story");
}

void QuonLevelMapper::LoadSoundVolumes() { SettingsAndMusic::LoadSoundVolumes(engine().preferences(), *messages); }

void QuonLevelMapper::LoadGameSpeed() {
    SettingsAndMusic::LoadGameSpeed(engine().preferences(), engine().clock(), *messages);
}

void QuonLevelMapper::StartGameMusic() { SettingsAndMusic::StartGameMusic(engine().random()); }

void QuonLevelMapper::ConvertDataFromSave(const nrbf::QuonSave* save) {
    if (save) TakeSave(*save, content().Devices().devices, *messages);
}

std::optional<nrbf::QuonSave> QuonLevelMapper::LoadDataFromDisk() { return ReadFrom(engine().dataFolder(), *messages); }

engine::IoResult QuonLevelMapper::SaveDataOnDisk() { return WriteTo(engine().dataFolder(), *messages); }

engine::IoResult QuonLevelMapper::SaveProgress() {
    // The record is rebuilt from the live progress first, so the write does not repeat an older
    // gameSave.
    gameSave = ConvertDataForSave();
    gameSave->IsTutorialPassed = true;
    return SaveDataOnDisk();
}

const QuonLevelMapper::SaveReadState& QuonLevelMapper::ReadSaveAtStart() {
    if (StartReadDue()) {
        gameSave = LoadDataFromDisk();
        ConvertDataFromSave(gameSave);
        MarkStartRead();
    }
    return StartRead();
}

}  // namespace quon
