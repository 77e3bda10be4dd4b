#pragma once

// The rules of a running mission over its state: no scene, no clock, no sound. Each command
// is resolved at once and answers with the events it caused, in order.
//
//   MissionState state = NewMission(MakeMissionSetup(map, devices, options));
//   TurnEvents events = Apply(state, MissionCommand::Step(MoveDir::up));
//   if (state.failed) events = Rebuild(state);   // the view does this when its failure sequence ends

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/mission_command.hpp"
#include "rules/mission_setup.hpp"
#include "rules/mission_state.hpp"
#include "rules/move_dir.hpp"
#include "rules/ninja_action.hpp"
#include "rules/turn_events.hpp"

namespace quon {

// A fresh attempt: board, hero, every entity with its first snapshot, the hero's first
// snapshot (turn 0), the rewind allowance and the start energy; the lasting records as the
// setup's player had them.
MissionState NewMission(std::shared_ptr<const MissionSetup> setup);

// One accepted action. Ignored (no events) while the attempt has failed. A restart fails the
// attempt at once, with no events, for the Rebuild that follows every failure. The second form
// appends to `events`, so a caller that plays many turns keeps one buffer.
TurnEvents Apply(MissionState& state, const MissionCommand& command);
void Apply(MissionState& state, const MissionCommand& command, TurnEvents& events);

// The board built again after a failure: a new attempt that keeps the failure count, the
// messages and the help pages read.
TurnEvents Rebuild(MissionState& state);

// --- The operations of a turn, named as the game names them ---
namespace rules {

// (x, y) is a cell of the board.
bool OnBoard(const MissionState& state, std::int32_t x, std::int32_t y);
// One hero step; false (only the facing may change) when a straight step would leave the board.
bool Move(MissionState& state, MoveDir dir, TurnEvents& events);
// The hero jumps to (x, y) at once.
void ChangePosition(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
// Resolves one turn: (x, y) the hero's cell after the action, (oldX, oldY) before it.
void UpdateDroids(MissionState& state, std::int32_t x, std::int32_t y, std::int32_t oldX, std::int32_t oldY,
                  TurnEvents& events);
// The end of a turn that did not fail: advances an armed steal.
void StealOrStealthKill2(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
// Stores the turn just taken: the hero's state, then every entity's, in table order.
void StoreTurn(MissionState& state);
// One turn back, or refused when no allowance is left or no turn was taken in this attempt.
void RewindOneTurn(MissionState& state, TurnEvents& events);
void ResourceCheck(MissionState& state, TurnEvents& events);
// Takes alrmC alarms back; 0, or more than are raised, clears them all.
void SupressAlarm(MissionState& state, std::int32_t alrmC, TurnEvents& events);
// A sensor opened the exit: the hero may leave through it.
void UnlockMapExit(MissionState& state, TurnEvents& events);
// The search skill with the hero on (x, y): true when a hidden container was found there.
bool Search(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events);
// The reveal skill from the hero's cell (x, y): every hidden container within `radius` marks
// `tiles` cells around it, its own among them, once per mission.
void Reveal(MissionState& state, std::int32_t x, std::int32_t y, std::int32_t tiles, std::int32_t radius,
            TurnEvents& events);
// A locked door that is closed stands on (x, y).
bool DoorBlocks(const MissionState& state, std::int32_t x, std::int32_t y);
// Where the hero may step now, the one answer the step markers draw: the four neighbours, or
// with diagonal steps the square around him (his own cell among them), in column order, less
// the cells off the board or behind a closed door.
std::vector<BoardCell> StepTargets(const MissionState& state);
// A skill waits for the cell the hero jumps to: its marked cells stand for his steps.
bool JumpTargetWaits(const MissionState& state);

// The skill bar. A press on entry `slot`: "Low energy" when its cost is more than the energy
// left; otherwise its skills run and it is paid, and the answer is `skip` when the press takes
// the turn (a press that is not instant and leaves no skill waiting for a target).
NinjaAction RunButtonSkill(MissionState& state, std::int32_t slot, TurnEvents& events);
// Every passive, then every mission-start launcher, each paid once.
void RunStartSkills(MissionState& state, TurnEvents& events);
// The passive launchers of a turn, after every entity has had it; free.
void RunPassiveSkills(MissionState& state, TurnEvents& events);

// Leaving. The hero stands on the exit and a sensor has opened it.
bool AtOpenExit(const MissionState& state);
// Opens the leave dialog: leaving at the open exit, or an abort anywhere else.
void RaiseExitDialog(MissionState& state, TurnEvents& events);
// "yes": at the open exit the mission is left with its haul banked; elsewhere it is aborted
// and the haul dropped, except on a tutorial map, which banks the haul and stays.
void LeaveMap(MissionState& state, TurnEvents& events);
// "no".
void CloseLeaveDialog(MissionState& state, TurnEvents& events);
// A suit or a crafting station taken ends the mission on the spot, with no dialog: the haul is
// neither banked nor dropped (a tutorial banks it on its way out).
void LeaveWhereTheHeroIs(MissionState& state, TurnEvents& events);
// While the leave dialog is open it takes only its answers; an answer with no dialog open
// does nothing. True when the command was taken (or refused) here.
bool AnswerLeaveDialog(MissionState& state, const MissionCommand& command, TurnEvents& events);

// Look-ups over the entity table, first match in table order, or null.
const EntityState* FindEnemyOnTile(const MissionState& state, std::int32_t x, std::int32_t y);
const EntityState* FindBlockedTile(const MissionState& state, std::int32_t x, std::int32_t y);
// A mine that has not gone off: a spent one cannot be set off again.
const EntityState* FindMineOnTile(const MissionState& state, std::int32_t x, std::int32_t y);

}  // namespace rules

// The failure texts, exactly as shown.
inline constexpr std::string_view kCollisionMessage = "Collision with security droid";
inline constexpr std::string_view kShotMessage = "Electric weapon damage";
inline constexpr std::string_view kAlarmsMessage = "5 alarms... Security system activated";
inline constexpr std::string_view kExitUnlockedMessage = "infra-red signature accepted - entrance opened";
// "Suite battery recharged +" followed by the amount and " power".
std::string SmallBatteryMessage(std::int32_t amount);

}  // namespace quon
