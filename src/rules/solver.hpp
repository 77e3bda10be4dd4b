#pragma once

// The best way through a mission, found over copies of its state with the rules alone.
//
//   Solution best = Solve(state, {.goal = SolveGoal::exit, .maxTurns = 200}, stop);
//   if (best.status == Solution::Status::solved) { ... best.commands ... }
//
// Optimal for its goal: fewest turns to a successful exit, or, for `complete`, a successful
// exit with the map's whole haul and among those the fewest alarms, then the fewest turns.
// A move is any command of LegalMoves; rewinds are not moves, and a move that fails the
// attempt, misses a target or leaves other than through the open exit is not taken. Two
// states SamePlay finds equal are one node (by PlayHash). No clock: a caller bounds the time
// by its stop token.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"

namespace quon {

enum class SolveGoal : std::uint8_t { exit, complete };

struct SolveOptions {
    SolveGoal goal = SolveGoal::exit;
    std::int32_t maxTurns = 200;  // no solution longer than this is looked for
    // Stops the search (status stopped) once this many states were expanded; 0, no bound. Unlike
    // a clock, it gives every machine the same answer.
    std::uint64_t maxStates = 0;
};

struct Haul {
    std::int32_t schemes = 0;
    std::int32_t metals = 0;
    std::int32_t batteries = 0;
    std::int32_t chips = 0;
    std::int32_t keys = 0;
    bool operator==(const Haul&) const = default;
};

struct Solution {
    enum class Status : std::uint8_t { solved, noSolution, stopped };
    Status status = Status::noSolution;
    std::vector<MissionCommand> commands;  // from the state given to the exit, "yes" included
    std::int32_t turns = 0;
    std::int32_t alarms = 0;
    Haul haul;
    std::uint64_t expanded = 0;  // states whose moves were tried
};

// The rules' own word that the hero left through the open exit (its outcome).
bool LeftThroughExit(const MissionState& state);
// What the state's attempt holds, and what the map has to pick up.
Haul HaulOf(const MissionState& state);
Haul MapHaul(const MissionSetup& setup);

Solution Solve(const MissionState& start, const SolveOptions& options, std::stop_token stop = {});

}  // namespace quon
