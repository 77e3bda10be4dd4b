#pragma once

// What the content layer knows of each entity kind: one row per DroidType, in value order. The
// kind's name in content files and dumps, its object template, what a key link from it or to
// it means, and the checks the map loader makes of its own fields. Nothing else in the content
// layer asks what kind an entry is; the rules' row is src/rules/kind_table.cpp and the view's
// src/entities/entity_templates.cpp.

#include <cstddef>
#include <string>
#include <string_view>

#include "content/droid_prefab.hpp"
#include "content/level_types.hpp"

namespace quon {

class ErrorSink;
struct DroidDescription;
struct MapDescription;

// One entry being checked by the map loader: where it sits and where its problems go.
struct EntryCheck {
    const MapDescription& map;
    const DroidDescription& entry;
    std::size_t list;      // which of the map's entity lists holds it
    std::size_t position;  // its place in that list
    const std::string& pointer;
    ErrorSink& errors;
};

struct KindEntry {
    DroidType type;
    std::string_view name;
    std::string DroidPrefab::*prefab;  // its object template; null for kinds the mission never builds
    bool container;                    // hands over its loot when taken, a key among it
    bool givesUpAKey;                  // the hero takes it (a container, or a droid by a hack): its key link opens
    bool door;                         // a key link may end at it, the locked door
    bool firesTriggers;                // takes the trigger loot (DroidHelp, ExitTrigger, ScenarioTrigger)
    void (*CheckFields)(const EntryCheck&);  // the loader's checks of the kind's own fields; may be null
};

namespace kind_checks {
void Trap(const EntryCheck&);
void Radar(const EntryCheck&);
void SecretCard(const EntryCheck&);
}  // namespace kind_checks

inline constexpr KindEntry kKindEntries[] = {
    // type                      name             prefab                              cont.  key    door   trig.  checks
    {DroidType::robot,         "robot",         &DroidPrefab::droidRobotPrefab,     false, true,  false, false, nullptr},
    {DroidType::alerted,       "alerted",       &DroidPrefab::droidAlertedPrefab,   false, true,  false, false, nullptr},
    {DroidType::hunter,        "hunter",        &DroidPrefab::droidHunterPrefab,    false, true,  false, false, nullptr},
    {DroidType::turret,        "turret",        &DroidPrefab::droidTurretPrefab,    false, true,  false, false, nullptr},
    {DroidType::fastalerted,   "fastalerted",   &DroidPrefab::droidAlertedFPrefab,  false, true,  false, false, nullptr},
    {DroidType::vlrobot,       "vlrobot",       nullptr,                            false, false, false, false, nullptr},
    {DroidType::small,         "small",         nullptr,                            false, false, false, false, nullptr},
    {DroidType::mine,          "mine",          &DroidPrefab::droidMinePrefab,      false, false, false, false, nullptr},
    {DroidType::droidRadar,    "droidRadar",    &DroidPrefab::droidRadarPrefab,     false, false, false, false, kind_checks::Radar},
    {DroidType::droidDisguise, "droidDisguise", &DroidPrefab::droidDisguisePrefab,  false, true,  false, false, nullptr},
    {DroidType::card,          "card",          &DroidPrefab::droidCardPrefab,      true,  true,  false, false, nullptr},
    {DroidType::trap,          "trap",          &DroidPrefab::droidTrapPrefab,      false, false, false, false, kind_checks::Trap},
    {DroidType::blocked,       "blocked",       &DroidPrefab::droidBlockedPrefab,   false, false, true,  false, nullptr},
    {DroidType::secretCard,    "secretCard",    &DroidPrefab::droidSecretCardPrefab, true, true,  false, false, kind_checks::SecretCard},
    {DroidType::train,         "train",         &DroidPrefab::droidTrainPrefab,     false, false, false, false, nullptr},
    {DroidType::linecard,      "linecard",      &DroidPrefab::droidLineCardPrefab,  false, false, false, true,  nullptr},
    {DroidType::exit,          "exit",          nullptr,                            false, false, false, false, nullptr},
};

// The row of `type`; null for a value no row has (a number read from an old file).
constexpr const KindEntry* FindKindEntry(DroidType type) {
    for (const KindEntry& row : kKindEntries) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

}  // namespace quon
