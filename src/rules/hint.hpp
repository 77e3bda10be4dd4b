#pragma once

// The next move of a best way out from any state, for a player who asks: the search of
// solver.hpp from that state, cut to its first turn. Bounded by the turns it looks ahead and
// stopped by its caller's token, so a view may run it on a thread of its own.

#include <cstdint>
#include <stop_token>
#include <vector>

#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"
#include "rules/solver.hpp"

namespace quon {

struct Hint {
    enum class Status : std::uint8_t { move, noWayOut, stopped };
    Status status = Status::noWayOut;
    // The commands up to and with the first that takes a turn or leaves the mission: a step,
    // a button and its target, the leave request and its "yes".
    std::vector<MissionCommand> commands;
};

Hint NextMove(const MissionState& state, const SolveOptions& options, std::stop_token stop = {});

}  // namespace quon
