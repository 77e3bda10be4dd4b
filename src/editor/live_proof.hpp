#pragma once

// Whether an edited map can be finished, asked of the solver while it is being built: the
// fewest turns out (its par) and, once that is known, the best run that takes everything.
// Bounded by a time budget and the turns looked ahead, and cancelled by the caller's token
// (the next edit), so a view may run it on a thread of its own, as it runs the hint.

#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"
#include "rules/mission_command.hpp"
#include "rules/solver.hpp"

namespace quon {

struct ProofBounds {
    std::chrono::milliseconds budget{2000};  // for both searches together
    std::int32_t maxTurns = 200;
};

struct LiveProof {
    enum class Status : std::uint8_t { par, noWayOut, stillSearching };
    Status status = Status::stillSearching;
    std::int32_t parTurns = 0;
    // The run that takes everything; none while not found (searching, stopped or impossible).
    struct CompleteRun {
        std::int32_t turns = 0;
        std::int32_t alarms = 0;
    };
    std::optional<CompleteRun> complete;
    // The par run's commands from the start, for a view to play on the board.
    std::vector<MissionCommand> parRun;

    // "par 12 turns", "par 12 turns; complete run 20 turns, 1 alarm", "no way out",
    // "still searching".
    std::string Text() const;
};

// The map must be one the loader takes (a saved or savable map). `devices` are those a
// test play would equip.
LiveProof ProveMap(const MapDescription& map, const std::vector<NinjaDevice>& devices,
                   const ProofBounds& bounds, std::stop_token stop = {});

}  // namespace quon
