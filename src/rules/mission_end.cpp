// Leaving a mission: the leave dialog, its two answers, and what they do to the haul.

#include "rules/mission_rules.hpp"

namespace quon {

namespace rules {

namespace {

using Kind = TurnEvent::Kind;

// An abort drops what this attempt picked up.
void ResetQuonResources(MissionState& state) {
    NinjaValues& nv = state.ninjaValues;
    nv.QuonSchemes = 0;
    nv.QuonMetals = 0;
    nv.QuonBatteries = 0;
    nv.QuonChips = 0;
    state.schemeParts.clear();
    state.mapKeys.clear();
}

// The keeper banks only what it has not banked of this attempt yet, so a tutorial's repeated
// "yes" adds nothing twice.
void BankHaul(TurnEvents& events) { events.push_back({.kind = Kind::haulBanked}); }

void EndMission(MissionState& state, MissionOutcome outcome) {
    state.leaveDialog = false;
    state.left = true;
    state.outcome = outcome;
}

}  // namespace

bool AtOpenExit(const MissionState& state) {
    const MapDescription& md = state.setup->map;
    return state.exitOpen && state.heroX == md.ExitX && state.heroY == md.ExitY;
}

void RaiseExitDialog(MissionState& state, TurnEvents& events) {
    state.leaveDialog = true;
    events.push_back({.kind = Kind::leaveAsked, .flag = AtOpenExit(state)});
}

void LeaveMap(MissionState& state, TurnEvents& events) {
    const MapDescription& md = state.setup->map;
    if (AtOpenExit(state)) {
        BankHaul(events);
        EndMission(state, MissionOutcome::exit);
        events.push_back({.kind = Kind::missionLeft, .value = md.isMain ? 1 : 0, .flag = true});
        return;
    }
    if (md.isTutorial) {
        // A tutorial cannot be aborted: the dialog stays until "no".
        BankHaul(events);
        return;
    }
    ResetQuonResources(state);
    EndMission(state, MissionOutcome::abort);
    events.push_back({.kind = Kind::missionLeft});
}

void LeaveWhereTheHeroIs(MissionState& state, TurnEvents& events) {
    EndMission(state, MissionOutcome::suit);
    events.push_back({.kind = Kind::missionLeft});
}

void CloseLeaveDialog(MissionState& state, TurnEvents& events) {
    state.leaveDialog = false;
    events.push_back({.kind = Kind::leaveClosed});
}

bool AnswerLeaveDialog(MissionState& state, const MissionCommand& command, TurnEvents& events) {
    const bool answer = command.kind == MissionCommand::Kind::yes || command.kind == MissionCommand::Kind::no;
    if (!state.leaveDialog) {
        return answer;  // an answer with no dialog asks for nothing
    }
    if (command.kind == MissionCommand::Kind::yes) {
        LeaveMap(state, events);
    } else if (command.kind == MissionCommand::Kind::no) {
        CloseLeaveDialog(state, events);
    }
    return true;  // the open dialog takes nothing else
}

}  // namespace rules

}  // namespace quon
