#pragma once

// Every skill type's row: which upgrade fields give it an effect, what it waits for a tap on,
// what its numbers mean and the handlers that run it over the mission. Each skill is one file
// under skills/ and one row in skill_table.cpp; nothing else in the rules asks what type a
// skill is.

#include <cstdint>

#include "content/devices/ninja_device.hpp"
#include "content/devices/skill_roles.hpp"
#include "rules/mission_state.hpp"
#include "rules/ninja_action.hpp"
#include "rules/turn_events.hpp"

namespace quon {

// The arguments a launcher calls its handlers with: a button's primary launcher passes its
// skill's numbers, a secondary launcher its power only, passive and mission-start launchers
// their numbers with intArg 1.
struct SkillArgs {
    std::int32_t power = 0;
    bool boolArg = false;
    std::int32_t consumption = 0;
    std::int32_t intArg = 0;
};

// A skill handler: the mission, the launcher's arguments, the events it appends.
using SkillLaunch = void (*)(MissionState& state, const SkillArgs& args, TurnEvents& events);

// What the next taps on the board choose while the skill waits for its target. A `cell` is
// where the hero jumps: while it waits its marked cells, not his steps, are his way on, and the
// jump crosses no droid's row.
enum class SkillTarget : std::uint8_t { none, droid, cell, mine };

// A skill's handlers, defined in its file. A null slot does nothing (a button still scrolls to
// the hero).
struct SkillHandlers {
    SkillLaunch button = nullptr;
    SkillLaunch passive = nullptr;
    SkillLaunch missionStart = nullptr;
    // A tap on (x, y) while the skill waits for its target; the input step's action for it.
    NinjaAction (*TapTarget)(MissionState&, std::int32_t x, std::int32_t y, TurnEvents&) = nullptr;
    // The input step's resolution of the target chosen (action `target`).
    void (*ResolveTarget)(MissionState&, TurnEvents&) = nullptr;
};

struct SkillTraits {
    SkillType type = SkillType::none;
    SkillShape shape;
    SkillTarget target = SkillTarget::none;
    SkillHandlers handlers;
};

// The row of a type; every SkillType has one.
const SkillTraits& SkillOf(SkillType type);
// The loader's question (SkillShapeOf), answered from the table.
SkillShape SkillShapeOfType(SkillType type);

// Calls the role's handler (&SkillHandlers::button, ::passive, ::missionStart), if the type has one.
void Launch(SkillLaunch SkillHandlers::*role, SkillType type, MissionState& state, const SkillArgs& args,
            TurnEvents& events);

}  // namespace quon
