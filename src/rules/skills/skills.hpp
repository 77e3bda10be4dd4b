#pragma once

// The skills: what each does when its button is pressed (or as a passive or mission-start
// skill), and, for the three that wait for a target, how a tap chooses it and how the chosen
// target is resolved. Each skill is one file here and one row in the skill table
// (rules/skill_table.cpp).

#include <cstdint>

#include "rules/mission_state.hpp"
#include "rules/ninja_action.hpp"
#include "rules/skill_table.hpp"
#include "rules/turn_events.hpp"

namespace quon::skills {


// Freeze: the droid chosen in the hero's row (or one row off with boolArg) sits out power + 1
// countdowns.
void InitFreeze(MissionState& state, const SkillArgs& args, TurnEvents& events);
NinjaAction TapFreezeTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
void FreezeTarget(MissionState& state, TurnEvents& events);

// Every entity within intArg rows of the hero freezes for power turns.
void MassFreeze(MissionState& state, const SkillArgs& args, TurnEvents& events);
// The shield absorbs power hits; with boolArg each absorbed shot is fired back.
void InitShield(MissionState& state, const SkillArgs& args, TurnEvents& events);
// Takes power alarms back, all of them with 0.
void InitAlarmSupress(MissionState& state, const SkillArgs& args, TurnEvents& events);
// A countdown of power processed inputs.
void InitTeleport(MissionState& state, const SkillArgs& args, TurnEvents& events);
// After every processed input: a running teleport counts down, and ends once it reached 0.
void TeleportCountdown(MissionState& state);
void TeleportOut(MissionState& state);
// Mines within power cells of the hero are spotted.
void InitMineDetection(MissionState& state, const SkillArgs& args, TurnEvents& events);
void PassiveMineDetection(MissionState& state, const SkillArgs& args, TurnEvents& events);
// Hidden containers within power cells get intArg hint cells.
void InitRevealSecrets(MissionState& state, const SkillArgs& args, TurnEvents& events);
// Searches the hero's cell for a hidden container.
void InitSearchSecrets(MissionState& state, const SkillArgs& args, TurnEvents& events);

// Phase door: a jump onto a chosen cell within power cells; the jump costs a turn.
void InitPhaseDoor(MissionState& state, const SkillArgs& args, TurnEvents& events);
NinjaAction TapPhaseDoorTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
void PhaseDoorJump(MissionState& state, TurnEvents& events);

// Mine detonation: a chosen mine goes off; no turn passes.
void InitMineDetonation(MissionState& state, const SkillArgs& args, TurnEvents& events);
NinjaAction TapMineTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
void DetonateTarget(MissionState& state, TurnEvents& events);

// DroneLink: the next droid the hero stays beside for power turns is hacked (and destroyed
// with boolArg). A second activation while armed takes the new numbers.
void InitSkillSteal(MissionState& state, const SkillArgs& args, TurnEvents& events);
// The hero goes unseen for power actions.
void InitInvisibility(MissionState& state, const SkillArgs& args, TurnEvents& events);
// power diagonal steps; the passive skill gives them without a count.
void InitDiagonalSteps(MissionState& state, const SkillArgs& args, TurnEvents& events);
void PassiveDiagonalSteps(MissionState& state, const SkillArgs& args, TurnEvents& events);
// An equipped device gives diagonal steps by its passive skill.
bool DiagonalStepsPassive(const MissionState& state);
// The compass points at a hidden container for power seconds.
void InitCompass(MissionState& state, const SkillArgs& args, TurnEvents& events);
// Mission start: power more energy and limit; battery terminals that recharge from power cells.
void EnterAddEnergyAndLimit(MissionState& state, const SkillArgs& args, TurnEvents& events);
void EnterDistantCharge(MissionState& state, const SkillArgs& args, TurnEvents& events);

// Shared by the skills that wait for a target.
// A tap that chose nothing: one attempt spent.
void MissedTarget(MissionState& state, std::int32_t x, std::int32_t y, bool mine, TurnEvents& events);
// The skill stops waiting: given up after too many misses, or resolved.
void EndTargetMode(MissionState& state, TurnEvents& events);
// The misses allowed are spent: the choice is given up (the energy stays spent).
bool GiveUpAfterMisses(MissionState& state, TurnEvents& events);

}  // namespace quon::skills
