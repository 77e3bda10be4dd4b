#pragma once

// What a mission starts from and no turn changes: the map, the equipped devices, the entity
// table in creation order and the counts the rules compare against. Every copy of a running
// mission shares one setup.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"
#include "rules/ninja_values.hpp"
#include "rules/skill_bar.hpp"

namespace quon {

// One entity as the map gives it.
struct EntitySpec {
    std::int32_t index = 0;
    DroidType type = DroidType::robot;
    std::int32_t x = 0;  // start cell and facing
    std::int32_t y = 0;
    bool lookRight = true;
    ArtifactType artifactType = ArtifactType::none;
    EntityIndex linkedDoor;             // the locked door its hack opens
    std::optional<std::int32_t> help;   // the kind's help page, shown once per player
    const DroidDescription* description = nullptr;  // its entry in the setup's own map
};

// What the player had read before the mission, as the rules read it: help pages, notes, the
// next story note, and whether this map has told its story note (each map tells one, once per
// player). The mission starts its lasting records from these.
struct PlayerRecords {
    std::vector<std::int32_t> droidHelpSeen;
    std::vector<std::int32_t> deviceHelpSeen;
    std::vector<std::int32_t> notesRead;
    std::int32_t scenarioNote = 0;
    bool storyTold = false;
    bool operator==(const PlayerRecords&) const = default;
};

// Made once by MakeMissionSetup and shared, never copied: its specs point into its own map.
struct MissionSetup {
    MissionSetup() = default;
    MissionSetup(const MissionSetup&) = delete;
    MissionSetup& operator=(const MissionSetup&) = delete;

    MapDescription map;
    std::vector<NinjaDevice> devices;
    SkillBar skillBar;  // from the devices; empty on a tutorial map
    std::int32_t rewindsPerAttempt = 3;
    std::int32_t initialPowerToUse = 2;
    PlayerRecords records;
    std::uint64_t seed = 0;
    // Creation order; inactive entries, kinds that are never built and a second entry under
    // a taken index are left out.
    std::vector<EntitySpec> entities;
    // Resources the "All resources collected" message waits for.
    std::int32_t collectableResources = 0;
    // The story notes in story order: scenario sensors tell them one map at a time.
    std::vector<NoteRef> storyNotes;
};

struct SetupOptions {
    std::int32_t rewindsPerAttempt = 3;
    std::uint64_t seed = 0;
    const std::map<DroidType, NoteRef>* droidHelpFor = nullptr;  // the kinds' help pages
    const std::vector<NoteRef>* storyNotes = nullptr;              // in story order
    PlayerRecords records = {};
};

std::shared_ptr<const MissionSetup> MakeMissionSetup(MapDescription map, std::vector<NinjaDevice> devices,
                                                     const SetupOptions& options);

}  // namespace quon
