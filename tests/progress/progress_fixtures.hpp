#pragma once
// Small builders shared by the progress keeper's tests.
#include <memory>
#include <sstream>
#include <string>

#include "content/devices/ninja_device.hpp"
#include "engine/engine.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon::test {

// A device kind with `levels` upgrade levels and `parts` scheme parts.
inline NinjaDevice Device(std::string name, QuonDeviceIdentifier kind, int levels = 3,
                          std::size_t parts = kDefaultSchemePartCount) {
    // The upgrade entries are left at their defaults and no part is found, so the device starts at
    // level 0.
    NinjaDevice d;
    d.Name = std::move(name);
    d.QuonIdentifier = kind;
    d.schemePart.assign(parts, false);
    d.upgradeCosts.resize(static_cast<std::size_t>(levels));
    return d;
}

// A content catalogue of these device templates and no notes.
inline Content DevicesContent(std::vector<NinjaDevice> templates) {
    DeviceCatalogue devices;
    devices.devices = std::move(templates);
    return Content(NoteCatalogue{}, std::move(devices));
}

// A container entry holding `amount` of `type`.
inline DroidDescription Loot(ArtifactType type, std::int32_t amount, bool active = true) {
    DroidDescription d;
    d.droidType = DroidType::card;
    d.artifactType = type;
    d.lootAmount = amount;
    d.active = active;
    return d;
}

// A headless engine with recording backends, the scenes the keeper loads, and its keeper.
struct KeeperWorld {
    engine::RecordingAudio* audio;
    engine::RecordingAnalytics* analytics;
    engine::DataFolder* folder;
    std::unique_ptr<engine::Engine> engine;
    QuonLevelMapper* keeper;
    std::ostringstream messages;

    explicit KeeperWorld(std::unique_ptr<engine::DataFolder> dataFolder =
                             std::make_unique<engine::MemoryDataFolder>()) {
        engine::EngineOptions options;
        auto a = std::make_unique<engine::RecordingAudio>();
        auto an = std::make_unique<engine::RecordingAnalytics>();
        // Taken before the moves below, which leave the local owners empty.
        audio = a.get();
        analytics = an.get();
        folder = dataFolder.get();
        options.audio = std::move(a);
        options.analytics = std::move(an);
        options.dataFolder = std::move(dataFolder);
        engine = std::make_unique<engine::Engine>(std::move(options));
        auto nothing = [](engine::Engine&, engine::SceneObject&) {};
        // The scenes have to exist by name before a test loads them; their builders add nothing.
        engine->scenes().Register("Story", nothing);
        for (int c = 1; c <= QuonLevelMapper::kCampaignCount; ++c) {
            engine->scenes().Register(QuonLevelMapper::HubScene(c), nothing);
        }
        keeper = &QuonLevelMapper::Create(*engine);
        keeper->messages = &messages;
        // Slot 0 is unused by the campaign numbers, so the single true opens campaign 1.
        keeper->campaignsOpen = {false, true, false, false, false, false, false, false, false};
        keeper->campaignsUnlocked = std::vector<bool>(9, false);
    }

    void Frames(int n, double dt = engine::Engine::kHeadlessDt) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
};

}  // namespace quon::test
