/*
 * Searches an edited map twice from the same start: first for the fewest turns to the exit and
 * then, if a way out is found, for a run that takes everything. Both searches obey one stop
 * source, set off by the time budget or by the caller's token, so time spent on the first is lost
 * to the second.
 */
#include "editor/live_proof.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "rules/mission_rules.hpp"
#include "rules/mission_setup.hpp"

namespace quon {

namespace {

std::string Turns(std::int32_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string LiveProof::Text() const {
    switch (status) {
        case Status::noWayOut: return "no way out";
        case Status::stillSearching: return "still searching";
        case Status::par: break;
    }
    std::string out = "par " + Turns(parTurns, "turn");
    if (complete) {
        out += "; complete run " + Turns(complete->turns, "turn") + ", " + Turns(complete->alarms, "alarm");
    }
    return out;
}

LiveProof ProveMap(const MapDescription& map, const std::vector<NinjaDevice>& devices,
                   const ProofBounds& bounds, std::stop_token stop) {
    // The solver reads no clock: a timer of our own asks it to stop, as the caller may.
    std::stop_source searching;
    std::stop_callback cancelled(stop, [&searching] { searching.request_stop(); });
    // Declared after `searching`, so it is stopped and joined before the source it refers to is
    // destroyed. That stop also ends the wait early, so a quick answer does not sit out the
    // budget.
    std::jthread timer([&searching, budget = bounds.budget](std::stop_token done) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, done, budget, [] { return false; });
        if (!done.stop_requested()) searching.request_stop();
    });

    const MissionState start = NewMission(MakeMissionSetup(map, devices, {}));
    LiveProof proof;
    const Solution out = Solve(start, {.goal = SolveGoal::exit, .maxTurns = bounds.maxTurns},
                               searching.get_token());
    if (out.status != Solution::Status::solved) {
        proof.status = out.status == Solution::Status::stopped ? LiveProof::Status::stillSearching
                                                               : LiveProof::Status::noWayOut;
        return proof;
    }
    proof.status = LiveProof::Status::par;
    proof.parTurns = out.turns;
    proof.parRun = out.commands;
    const Solution all = Solve(start, {.goal = SolveGoal::complete, .maxTurns = bounds.maxTurns},
                               searching.get_token());
    // A second search that is stopped or finds nothing leaves `complete` empty; the par already
    // found still stands.
    if (all.status == Solution::Status::solved) proof.complete = LiveProof::CompleteRun{all.turns, all.alarms};
    return proof;
}

}  // namespace quon
