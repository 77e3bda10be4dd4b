// A best-first search in buckets, by two bounds that never overestimate: the fewest turns the
// exit can still be reached in (the turns taken and a distance still to go) and the fewest
// alarms it can still be left with. The complete goal orders by the alarms, then the turns; the
// exit goal by the turns, then the alarms, so that among its shortest runs it takes a quietest.
// Every move takes a turn or none, no move lowers the turns bound by more than the turn it
// takes and none lowers the alarms bound, so a bucket only ever receives states of its own
// order or later, and the first goal taken out of the buckets is the best.
//
// A waiting state is only its node (the move that led to it from its parent) and its hash: the
// rules are deterministic, so a state taken out is rebuilt by playing its moves again from the
// nearest ancestor whose state is kept, and one expanded state in kSnapshotEvery moves is kept.

#include "rules/solver.hpp"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <utility>

#include "rules/entity_kind.hpp"
#include "rules/legal_moves.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skill_table.hpp"

namespace quon {

namespace {

constexpr std::uint32_t kNoParent = 0xffffffffu;
constexpr std::uint32_t kNoSnapshot = 0xffffffffu;
// Rebuilding costs at most this many moves per state taken out; the kept states cost a full
// copy each, for one in this many levels of the expanded tree.
constexpr std::uint32_t kSnapshotEvery = 8;

struct Node {
    std::uint32_t parent = kNoParent;
    std::uint32_t depth = 0;  // moves from the start
    std::uint32_t snapshot = kNoSnapshot;
    MissionCommand command;
};

struct Entry {
    std::uint64_t key = 0;  // its PlayHash
    std::uint32_t node = 0;
    std::int32_t turns = 0;
};

bool HasAlarmSupressButton(const MissionSetup& setup) {
    return std::ranges::any_of(setup.skillBar.access, [](const SkillBarEntry& entry) {
        return (entry.primary && entry.primary->type == SkillType::alarmSupress) ||
               (entry.secondary && entry.secondary->type == SkillType::alarmSupress);
    });
}

// Alarms the state can still take back: every container yet to give its suppression (given by
// position in the state), and as many as may ever be raised when a button suppresses them (or a
// container takes them all).
std::int32_t AlarmsStillTakenBack(const MissionState& state, bool button, const std::vector<std::size_t>& containers) {
    const std::int32_t all = state.ninjaValues.alarmLimit;
    if (button) {
        return all;
    }
    std::int32_t back = 0;
    for (const std::size_t i : containers) {
        if (state.entities[i].values.isActive) {
            const std::int32_t factor = state.setup->entities[i].description->alarmSupressFactor;
            back += factor == 0 ? all : factor;
        }
    }
    return std::min(back, all);
}

// How far the hero gets in one turn: a step, a diagonal step where a skill grants them, a jump
// within a phase door's reach (the one skill that carries him further than a step).
struct Stride {
    bool diagonal = false;
    std::int32_t cells = 1;
};

Stride StrideOf(const MissionSetup& setup) {
    Stride stride;
    const auto grants = [&stride](const NinjaSkillLauncher& l) {
        if (l.type == SkillType::diagonalStep) {
            stride.diagonal = true;
        } else if (l.type == SkillType::phaseDoor) {
            stride.diagonal = true;
            stride.cells = std::max(stride.cells, l.power);
        }
    };
    for (const NinjaSkillLauncher& l : setup.skillBar.passiveSkills) {
        grants(l);
    }
    for (const SkillBarEntry& entry : setup.skillBar.access) {
        for (const auto* l : {&entry.primary, &entry.secondary}) {
            if (*l) grants(**l);
        }
    }
    return stride;
}

bool IsHaul(ArtifactType type) {
    return type == ArtifactType::QuonScheme || type == ArtifactType::QuonMetall ||
           type == ArtifactType::QuonBattery || type == ArtifactType::QuonChip || type == ArtifactType::QuonMapKey;
}

bool HaulComplete(const Haul& have, const Haul& want) {
    return have.schemes >= want.schemes && have.metals >= want.metals && have.batteries >= want.batteries &&
           have.chips >= want.chips && have.keys >= want.keys;
}

bool Missed(const TurnEvents& events) {
    return std::ranges::any_of(events, [](const TurnEvent& e) { return e.kind == TurnEvent::Kind::targetMissed; });
}

// The fewest turns each node was reached in, by PlayHash: open addressing over one array, as
// the search asks it for every state it makes.
class Visited {
public:
    Visited() : slots_(1u << 16) {}

    // Records `turns` for `key` unless it was reached in as few already; true when recorded.
    bool Improve(std::uint64_t key, std::int32_t turns) {
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
        }
        Slot& slot = Find(key);
        if (slot.key == kEmpty) {
            slot = {Stored(key), turns};
            ++count_;
            return true;
        }
        if (slot.turns <= turns) {
            return false;
        }
        slot.turns = turns;
        return true;
    }
    std::int32_t Turns(std::uint64_t key) { return Find(key).turns; }
    // Asks for the slot of `key` ahead of Improve: the table is larger than any cache.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[Stored(key) & (slots_.size() - 1)]); }

private:
    static constexpr std::uint64_t kEmpty = 0;
    struct Slot {
        std::uint64_t key = kEmpty;
        std::int32_t turns = 0;
    };
    static std::uint64_t Stored(std::uint64_t key) { return key == kEmpty ? 1 : key; }

    Slot& Find(std::uint64_t key) {
        const std::uint64_t stored = Stored(key);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(stored) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == stored || slots_[i].key == kEmpty) {
                return slots_[i];
            }
        }
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.key != kEmpty) {
                Find(slot.key) = slot;
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

class Search {
public:
    Search(const MissionState& start, const SolveOptions& options, std::stop_token stop)
        : options_(options), stop_(std::move(stop)), want_(MapHaul(*start.setup)),
          button_(HasAlarmSupressButton(*start.setup)), stride_(StrideOf(*start.setup)),
          alarmLimit_(start.ninjaValues.alarmLimit), baseTurn_(start.stepStorage.steps) {
        for (std::size_t i = 0; i < start.entities.size(); ++i) {
            if (start.SpecOf(start.entities[i]).artifactType == ArtifactType::alarmSupress) {
                suppressors_.push_back(i);
            }
        }
        if (options_.goal == SolveGoal::complete) {
            // Loot that stands still: the hero must come to it (or beside it) before the exit.
            for (std::size_t i = 0; i < start.entities.size(); ++i) {
                const EntityState& e = start.entities[i];
                if (KindOf(e).rules.Move == nullptr && IsHaul(start.SpecOf(e).artifactType)) {
                    loot_.push_back(i);
                }
            }
            MakeRounds(start);
        }
        // Every order a state can have, made up front: a bucket is read while later ones fill.
        buckets_.resize(static_cast<std::size_t>(alarmLimit_ + 1) *
                        static_cast<std::size_t>(options_.maxTurns + 1));
        MissionState root = start;
        ForgetHistory(root);
        root.heroMessages.clear();
        root.killMessages.clear();
        const std::uint64_t key = PlayHash(root);
        nodes_.push_back({.snapshot = 0, .command = {}});
        best_.Improve(key, 0);
        File(OrderOf(root), {key, 0, 0});
        snapshots_.push_back(std::move(root));
    }

    Solution Run() {
        Solution result;
        std::vector<MissionCommand> moves;
        TurnEvents events;
        events.KeepOnly({TurnEvent::Kind::targetMissed});
        for (; reading_ < buckets_.size(); ++reading_) {
            auto& bucket = buckets_[reading_];
            for (std::size_t i = 0; i < bucket.size(); ++i) {
                if (stop_.stop_requested()) {
                    result.status = Solution::Status::stopped;
                    result.expanded = expanded_;
                    return result;
                }
                const Entry entry = bucket[i];
                if (best_.Turns(entry.key) < entry.turns) {
                    continue;  // reached again in fewer turns since
                }
                Rebuild(entry.node, events);
                if (IsGoal(current_)) {
                    return Solved(entry, std::move(result));
                }
                if (options_.maxStates != 0 && expanded_ >= options_.maxStates) {
                    result.status = Solution::Status::stopped;
                    result.expanded = expanded_;
                    return result;
                }
                ++expanded_;
                Node& node = nodes_[entry.node];
                if (node.snapshot == kNoSnapshot && node.depth % kSnapshotEvery == 0) {
                    node.snapshot = static_cast<std::uint32_t>(snapshots_.size());
                    snapshots_.push_back(current_);
                }
                LegalMoves(current_, moves);
                for (std::size_t m = 0; m < moves.size(); ++m) {
                    Expand(entry.node, moves[m], m + 1 == moves.size(), events);
                }
                Settle();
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

    std::int32_t Distance(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) const {
        const std::int32_t dx = std::abs(ax - bx);
        const std::int32_t dy = std::abs(ay - by);
        return stride_.diagonal ? std::max(dx, dy) : dx + dy;
    }

    // Turns still to go at least: to the exit, by way of each piece of standing loot not taken,
    // one at a time and (where there are few enough to order) all of them in their best order.
    // Only the hero's coming takes loot: a blast on its cell takes it off the board, haul and all.
    std::int32_t TurnsToGo(const MissionState& state) const {
        if (state.left) {
            return 0;
        }
        const MapDescription& md = state.setup->map;
        std::int32_t cells = Distance(state.heroX, state.heroY, md.ExitX, md.ExitY);
        std::uint32_t left = 0;
        for (std::size_t n = 0; n < loot_.size(); ++n) {
            const DroidValues& v = state.entities[loot_[n]].values;
            if (v.isActive) {
                left |= rounds_.empty() ? 0u : 1u << n;
                cells = std::max(cells, std::max(0, Distance(state.heroX, state.heroY, v.XPos, v.YPos) - 1) +
                                            Distance(v.XPos, v.YPos, md.ExitX, md.ExitY));
            }
        }
        if (left != 0) {
            cells = std::max(cells, RoundFromHero(state, left));
        }
        return (cells + stride_.cells - 1) / stride_.cells;
    }

    // Cells between two pieces of loot at least, the hero standing within each one's reach.
    std::int32_t Leg(std::int32_t ax, std::int32_t ay, std::int32_t reachA, std::size_t b) const {
        const LootSpot& spot = spots_[b];
        return std::max(0, Distance(ax, ay, spot.x, spot.y) - reachA - spot.reach);
    }

    // The fewest cells of a round from the hero through every piece of loot in `left` to the exit.
    std::int32_t RoundFromHero(const MissionState& state, std::uint32_t left) const {
        std::int32_t best = std::numeric_limits<std::int32_t>::max();
        for (std::size_t first = 0; first < spots_.size(); ++first) {
            if ((left >> first & 1u) != 0) {
                const std::uint32_t rest = left & ~(1u << first);
                best = std::min(best, Leg(state.heroX, state.heroY, 0, first) + rounds_[rest * spots_.size() + first]);
            }
        }
        return best;
    }

    // rounds_[mask * n + i]: the fewest cells from loot i through every piece in mask to the exit,
    // for every mask, made once (at most 2^kRoundLoot * kRoundLoot entries).
    void MakeRounds(const MissionState& start) {
        const std::size_t n = loot_.size();
        if (n == 0 || n > kRoundLoot) {
            return;
        }
        for (const std::size_t i : loot_) {
            const EntityState& e = start.entities[i];
            // A terminal or a hidden container gives on its own cell; a standing droid from beside.
            const bool onItsCell = e.type == DroidType::card || e.type == DroidType::secretCard;
            spots_.push_back({e.values.XPos, e.values.YPos, onItsCell ? 0 : 1});
        }
        const MapDescription& md = start.setup->map;
        rounds_.assign((std::size_t{1} << n) * n, 0);
        for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
            for (std::size_t i = 0; i < n; ++i) {
                if ((mask >> i & 1u) != 0) {
                    continue;
                }
                const LootSpot& from = spots_[i];
                std::int32_t best = std::max(0, Distance(from.x, from.y, md.ExitX, md.ExitY) - from.reach);
                if (mask != 0) {
                    best = std::numeric_limits<std::int32_t>::max();
                    for (std::size_t j = 0; j < n; ++j) {
                        if ((mask >> j & 1u) != 0) {
                            best = std::min(best, Leg(from.x, from.y, from.reach, j) +
                                                      rounds_[(mask & ~(1u << j)) * n + j]);
                        }
                    }
                }
                rounds_[mask * n + i] = best;
            }
        }
    }

    // The bucket order of a state: by its two bounds, the goal's first one leading.
    std::size_t OrderOf(const MissionState& state) const {
        const auto turns = static_cast<std::size_t>(state.stepStorage.steps - baseTurn_ + TurnsToGo(state));
        const std::int32_t raised = state.ninjaValues.alarms;
        const auto alarms = static_cast<std::size_t>(std::clamp(
            state.left ? raised : raised - AlarmsStillTakenBack(state, button_, suppressors_), 0, alarmLimit_));
        if (options_.goal == SolveGoal::complete) {
            return alarms * static_cast<std::size_t>(options_.maxTurns + 1) + turns;
        }
        return turns * static_cast<std::size_t>(alarmLimit_ + 1) + alarms;
    }

    // Never into a bucket already read: a blast that takes standing loot off the board in no
    // turn lowers the distance still to go at once, but leaves a haul that can no longer be whole.
    void File(std::size_t order, Entry entry) {
        buckets_[std::clamp(order, reading_, buckets_.size() - 1)].push_back(entry);
    }

    // Plays a move as Expand played it, message logs cleared, so the state is the one hashed.
    static void Replay(MissionState& state, const MissionCommand& move, TurnEvents& events) {
        events.clear();
        Apply(state, move, events);
        state.heroMessages.clear();
        state.killMessages.clear();
    }

    // The node's state into current_: its parent's, kept from the node before when they share
    // it (siblings wait side by side in a bucket), else rebuilt from the nearest ancestor kept
    // (the start always is), and its own move played again.
    void Rebuild(std::uint32_t n, TurnEvents& events) {
        const std::uint32_t parent = nodes_[n].parent;
        if (nodes_[n].snapshot != kNoSnapshot || parent == kNoParent) {
            current_ = snapshots_[nodes_[n].snapshot];
            return;
        }
        if (parent != parentNode_) {
            path_.clear();
            std::uint32_t kept = parent;
            for (; nodes_[kept].snapshot == kNoSnapshot; kept = nodes_[kept].parent) {
                path_.push_back(kept);
            }
            parent_ = snapshots_[nodes_[kept].snapshot];
            for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
                Replay(parent_, nodes_[*it].command, events);
            }
            parentNode_ = parent;
        }
        current_ = parent_;
        Replay(current_, nodes_[n].command, events);
    }

    void Expand(std::uint32_t from, const MissionCommand& move, bool last, TurnEvents& events) {
        // One scratch state, whose storage an assignment reuses, tries every move; the last one
        // plays on the state taken out itself, which the next one taken out replaces.
        if (last) {
            std::swap(scratch_, current_);
        } else {
            scratch_ = current_;
        }
        events.clear();
        Apply(scratch_, move, events);
        MissionState& s = scratch_;
        const std::int32_t turns = s.stepStorage.steps - baseTurn_;
        if (s.failed || Missed(events) || (s.left && !LeftThroughExit(s)) ||
            turns + TurnsToGo(s) > options_.maxTurns) {
            return;
        }
        s.heroMessages.clear();
        s.killMessages.clear();
        const std::uint64_t key = PlayHash(s);
        best_.Prefetch(key);
        Settle();
        pending_ = {.entry = {key, 0, turns}, .parent = from, .order = OrderOf(s), .move = move};
    }

    // The move tried before is looked up in the visited table only once the next one has been
    // played, its slot fetched meanwhile; a new node is filed under the order it was given.
    void Settle() {
        if (!pending_) {
            return;
        }
        Pending p = *pending_;
        pending_.reset();
        if (!best_.Improve(p.entry.key, p.entry.turns)) {
            return;
        }
        p.entry.node = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back({.parent = p.parent, .depth = nodes_[p.parent].depth + 1, .command = p.move});
        File(p.order, p.entry);
    }

    Solution Solved(const Entry& goal, Solution result) const {
        for (std::uint32_t n = goal.node; nodes_[n].parent != kNoParent; n = nodes_[n].parent) {
            result.commands.push_back(nodes_[n].command);
        }
        std::ranges::reverse(result.commands);
        result.status = Solution::Status::solved;
        result.turns = goal.turns;
        result.alarms = current_.ninjaValues.alarms;
        result.haul = HaulOf(current_);
        result.expanded = expanded_;
        return result;
    }

    SolveOptions options_;
    std::stop_token stop_;
    Haul want_;
    bool button_ = false;
    Stride stride_;
    std::int32_t alarmLimit_ = 0;
    std::vector<std::size_t> suppressors_;  // alarm-suppressing containers, by position in the state
    std::vector<std::size_t> loot_;  // entities of standing loot, by position in the state
    struct LootSpot {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t reach = 0;  // how far from it the hero may stand to take it
    };
    static constexpr std::size_t kRoundLoot = 12;  // more loot than this is bounded one at a time
    std::vector<LootSpot> spots_;                  // loot_'s, in its order, when rounds_ is made
    std::vector<std::int32_t> rounds_;
    std::int32_t baseTurn_ = 0;
    std::vector<Node> nodes_;
    Visited best_;
    std::deque<MissionState> snapshots_;   // the start's and every kSnapshotEvery-th level's
    std::vector<std::uint32_t> path_;      // nodes being rebuilt, the latest first
    MissionState current_;                 // the state taken out
    MissionState parent_;                  // the state of node parentNode_
    std::uint32_t parentNode_ = kNoParent;
    MissionState scratch_;
    struct Pending {
        Entry entry;
        std::uint32_t parent = 0;
        std::size_t order = 0;
        MissionCommand move;
    };
    std::optional<Pending> pending_;  // the move tried last, not yet looked up
    std::size_t reading_ = 0;  // the bucket being read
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
