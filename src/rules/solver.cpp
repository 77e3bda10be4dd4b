// A best-first search in buckets: by the fewest alarms the exit can still be reached with (a
// bound that never overestimates; always 0 for the exit goal), then by turns. Every move takes
// a turn or none, and no move lowers the bound, so a bucket only ever receives states of its
// own order or later, and the first goal taken out of the buckets is the best.

#include "rules/solver.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "rules/legal_moves.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skill_table.hpp"

namespace quon {

namespace {

constexpr std::uint32_t kNoParent = 0xffffffffu;

struct Node {
    std::uint32_t parent = kNoParent;
    MissionCommand command;
};

struct Entry {
    MissionState state;
    std::uint32_t node = 0;
    std::uint64_t key = 0;  // its PlayHash
};

bool HasAlarmSupressButton(const MissionSetup& setup) {
    return std::ranges::any_of(setup.skillBar.access, [](const SkillBarEntry& entry) {
        return (entry.primary && entry.primary->type == SkillType::alarmSupress) ||
               (entry.secondary && entry.secondary->type == SkillType::alarmSupress);
    });
}

// Alarms the state can still take back: every container yet to give its suppression, and as
// many as may ever be raised when a button suppresses them (or a container takes them all).
std::int32_t AlarmsStillTakenBack(const MissionState& state, bool button) {
    const std::int32_t all = state.ninjaValues.alarmLimit;
    if (button) {
        return all;
    }
    std::int32_t back = 0;
    for (const EntityState& e : state.entities) {
        const EntitySpec& spec = state.SpecOf(e);
        if (e.values.isActive && spec.artifactType == ArtifactType::alarmSupress) {
            const std::int32_t factor = spec.description->alarmSupressFactor;
            back += factor == 0 ? all : factor;
        }
    }
    return std::min(back, all);
}

bool HaulComplete(const Haul& have, const Haul& want) {
    return have.schemes >= want.schemes && have.metals >= want.metals && have.batteries >= want.batteries &&
           have.chips >= want.chips && have.keys >= want.keys;
}

bool Missed(const TurnEvents& events) {
    return std::ranges::any_of(events, [](const TurnEvent& e) { return e.kind == TurnEvent::Kind::targetMissed; });
}

class Search {
public:
    Search(const MissionState& start, const SolveOptions& options, std::stop_token stop)
        : options_(options), stop_(std::move(stop)), want_(MapHaul(*start.setup)),
          button_(HasAlarmSupressButton(*start.setup)), baseTurn_(start.stepStorage.steps) {
        // Every order a state can have, made up front: a bucket is read while later ones fill.
        buckets_.resize(static_cast<std::size_t>(start.ninjaValues.alarmLimit + 1) *
                        static_cast<std::size_t>(options_.maxTurns + 1));
        Entry root{start, 0, 0};
        root.state.heroMessages.clear();
        root.state.killMessages.clear();
        root.key = PlayHash(root.state);
        nodes_.push_back({});
        best_.emplace(root.key, 0);
        Push(std::move(root));
    }

    Solution Run() {
        Solution result;
        std::vector<MissionCommand> moves;
        TurnEvents events;
        for (std::size_t order = 0; order < buckets_.size(); ++order) {
            auto& bucket = buckets_[order];
            for (std::size_t i = 0; i < bucket.size(); ++i) {
                if (stop_.stop_requested()) {
                    result.status = Solution::Status::stopped;
                    result.expanded = expanded_;
                    return result;
                }
                Entry entry = std::move(bucket[i]);
                const MissionState& state = entry.state;
                const std::int32_t turns = state.stepStorage.steps - baseTurn_;
                if (best_.at(entry.key) < turns) {
                    continue;  // reached again in fewer turns since
                }
                if (IsGoal(state)) {
                    return Solved(entry, std::move(result));
                }
                ++expanded_;
                LegalMoves(state, moves);
                for (const MissionCommand& move : moves) {
                    Expand(entry, move, events);
                }
            }
            bucket.clear();
            bucket.shrink_to_fit();
        }
        result.status = Solution::Status::noSolution;
        result.expanded = expanded_;
        return result;
    }

private:
    bool IsGoal(const MissionState& state) const {
        return LeftThroughExit(state) && (options_.goal == SolveGoal::exit || HaulComplete(HaulOf(state), want_));
    }

    // The bucket order of a state: the alarms it can at best leave with, then its turns.
    std::size_t OrderOf(const MissionState& state) const {
        const std::int32_t turns = state.stepStorage.steps - baseTurn_;
        std::int32_t alarms = 0;
        if (options_.goal == SolveGoal::complete) {
            alarms = state.left ? state.ninjaValues.alarms
                                : std::max(0, state.ninjaValues.alarms - AlarmsStillTakenBack(state, button_));
        }
        return static_cast<std::size_t>(alarms) * static_cast<std::size_t>(options_.maxTurns + 1) +
               static_cast<std::size_t>(turns);
    }

    void Push(Entry entry) {
        const std::size_t order = std::min(OrderOf(entry.state), buckets_.size() - 1);
        buckets_[order].push_back(std::move(entry));
    }

    void Expand(const Entry& from, const MissionCommand& move, TurnEvents& events) {
        Entry next{from.state, 0, 0};
        events.clear();
        Apply(next.state, move, events);
        MissionState& s = next.state;
        const std::int32_t turns = s.stepStorage.steps - baseTurn_;
        if (s.failed || Missed(events) || (s.left && !LeftThroughExit(s)) || turns > options_.maxTurns) {
            return;
        }
        s.heroMessages.clear();
        s.killMessages.clear();
        next.key = PlayHash(s);
        const auto [it, fresh] = best_.try_emplace(next.key, turns);
        if (!fresh) {
            if (it->second <= turns) {
                return;
            }
            it->second = turns;
        }
        next.node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({from.node, move});
        Push(std::move(next));
    }

    Solution Solved(const Entry& goal, Solution result) const {
        for (std::uint32_t n = goal.node; nodes_[n].parent != kNoParent; n = nodes_[n].parent) {
            result.commands.push_back(nodes_[n].command);
        }
        std::ranges::reverse(result.commands);
        result.status = Solution::Status::solved;
        result.turns = goal.state.stepStorage.steps - baseTurn_;
        result.alarms = goal.state.ninjaValues.alarms;
        result.haul = HaulOf(goal.state);
        result.expanded = expanded_;
        return result;
    }

    SolveOptions options_;
    std::stop_token stop_;
    Haul want_;
    bool button_ = false;
    std::int32_t baseTurn_ = 0;
    std::vector<Node> nodes_;
    std::unordered_map<std::uint64_t, std::int32_t> best_;  // fewest turns each node was reached in
    std::vector<std::vector<Entry>> buckets_;
    std::uint64_t expanded_ = 0;
};

}  // namespace

bool LeftThroughExit(const MissionState& state) { return state.outcome == MissionOutcome::exit; }

Haul HaulOf(const MissionState& state) {
    const NinjaValues& nv = state.ninjaValues;
    return {nv.QuonSchemes, nv.QuonMetals, nv.QuonBatteries, nv.QuonChips,
            static_cast<std::int32_t>(state.mapKeys.size())};
}

Haul MapHaul(const MissionSetup& setup) {
    Haul haul;
    for (const EntitySpec& spec : setup.entities) {
        const DroidDescription& d = *spec.description;
        switch (d.artifactType) {
            case ArtifactType::QuonScheme: haul.schemes += d.lootAmount; break;
            case ArtifactType::QuonMetall: haul.metals += d.lootAmount; break;
            case ArtifactType::QuonBattery: haul.batteries += d.lootAmount; break;
            case ArtifactType::QuonChip: haul.chips += d.lootAmount; break;
            case ArtifactType::QuonMapKey: haul.keys += d.mapKey ? 1 : 0; break;
            default: break;
        }
    }
    return haul;
}

Solution Solve(const MissionState& start, const SolveOptions& options, std::stop_token stop) {
    if (start.failed || start.left) {
        Solution none;
        return none;
    }
    return Search(start, options, std::move(stop)).Run();
}

}  // namespace quon
