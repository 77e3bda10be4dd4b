/*
 * Turns a map, the equipped devices and a set of options into the constant setup that a mission
 * runs on. One pass over the map's entries builds the entity table, and a second joins keys to
 * doors, since a key may stand before its door in that table.
 */
#include "rules/mission_setup.hpp"

#include <algorithm>
#include <utility>

#include "content/kind_entries.hpp"
#include "rules/entity_kind.hpp"

namespace quon {

std::shared_ptr<const MissionSetup> MakeMissionSetup(MapDescription map, std::vector<NinjaDevice> devices,
                                                     const SetupOptions& options) {
    auto setup = std::make_shared<MissionSetup>();
    // Must come first: the parameter is empty after the move, and the specs below keep pointers
    // into the setup's own map.
    setup->map = std::move(map);
    setup->devices = std::move(devices);
    if (!setup->map.isTutorial) {
        setup->skillBar = BuildSkillBar(setup->devices);
    }
    setup->rewindsPerAttempt = options.rewindsPerAttempt;
    setup->records = options.records;
    setup->seed = options.seed;
    setup->collectableResources = setup->map.CountResources(MapDescription::kCollectableListCount).Total();

    for (const DroidDescription* entry : setup->map.AllEntries()) {
        const DroidDescription& d = *entry;
        // Only entries already built hold an index. If index 7 comes first inactive and then
        // active, the second is built; if both are active, the first wins.
        const bool taken = std::any_of(setup->entities.begin(), setup->entities.end(),
                                       [&d](const EntitySpec& e) { return e.index == d.index; });
        if (!d.active || FindKind(d.droidType) == nullptr || taken) {
            continue;
        }
        EntitySpec spec;
        spec.index = d.index;
        spec.type = d.droidType;
        spec.x = d.xpos;
        spec.y = d.ypos;
        spec.lookRight = d.lookR;
        spec.artifactType = d.artifactType;
        spec.description = &d;
        if (options.droidHelpFor != nullptr) {
            // A kind with no page, or with a null one, leaves `help` empty.
            if (auto help = options.droidHelpFor->find(d.droidType);
                help != options.droidHelpFor->end() && help->second != nullptr) {
                spec.help = help->second->ID;
            }
        }
        setup->entities.push_back(spec);
    }
    if (options.storyNotes != nullptr) {
        setup->storyNotes = *options.storyNotes;
    }
    // A key opens its door only when both were built and the door is a locked door.
    for (const KeyTileConnection& link : setup->map.keyTileConnections) {
        auto key = std::find_if(setup->entities.begin(), setup->entities.end(),
                                [&link](const EntitySpec& e) { return e.index == link.key; });
        auto door = std::find_if(setup->entities.begin(), setup->entities.end(),
                                 [&link](const EntitySpec& e) { return e.index == link.tile; });
        // The end checks come before `door->type` is read. A link that fails them is dropped
        // silently, and of several good links for one key the last stands.
        if (key != setup->entities.end() && door != setup->entities.end() && FindKindEntry(door->type)->door) {
            key->linkedDoor = link.tile;
        }
    }
    return setup;
}

}  // namespace quon
