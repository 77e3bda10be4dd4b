/*
 * Solves the mission from the given state, then replays the solution on a copy, keeping commands
 * until one moves the turn counter or leaves the mission.
 */
#include "rules/hint.hpp"

#include <utility>

#include "rules/mission_rules.hpp"

namespace quon {

Hint NextMove(const MissionState& state, const SolveOptions& options, std::stop_token stop) {
    Solution best = Solve(state, options, std::move(stop));
    Hint hint;
    if (best.status != Solution::Status::solved) {
        // Every unsolved result other than stopped is reported as noWayOut, and commands stays
        // empty in both cases.
        hint.status = best.status == Solution::Status::stopped ? Hint::Status::stopped : Hint::Status::noWayOut;
        return hint;
    }
    hint.status = Hint::Status::move;
    MissionState played = state;
    ForgetHistory(played);
    TurnEvents events;
    for (const MissionCommand& command : best.commands) {
        const std::int32_t turn = played.stepStorage.steps;
        Apply(played, command, events);
        hint.commands.push_back(command);
        if (played.stepStorage.steps != turn || played.left) {
            break;
        }
    }
    return hint;
}

}  // namespace quon
