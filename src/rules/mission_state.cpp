/*
 * Compares and hashes running missions, and answers small look-ups on them. Equality takes in the
 * stored turns and the attempt count, while SamePlay and PlayHash ask only whether two missions
 * would play on alike. Those two work as a pair: states that SamePlay calls equal must hash alike,
 * so PlayHash may read less than SamePlay compares but never more. Both count deferred kills from
 * the current turn, which lets positions reached after different numbers of turns match.
 */
#include "rules/mission_state.hpp"

#include <algorithm>
#include <optional>

namespace quon {

// A linear scan that gives the first match, or null. The pointer goes into the entity vector, so
// it lasts only until that vector reallocates.
EntityState* MissionState::Find(std::int32_t index) {
    auto it = std::find_if(entities.begin(), entities.end(), [index](const EntityState& e) { return e.index == index; });
    return it != entities.end() ? &*it : nullptr;
}

// Borrows the other overload, whose scan writes nothing, and hands the result back as const.
const EntityState* MissionState::Find(std::int32_t index) const {
    return const_cast<MissionState&>(*this).Find(index);
}

// Each giver must be the index of an entity in the table, and its spec must have a description:
// neither pointer is checked here.
std::vector<NinjaDevice> MissionState::SchemeParts() const {
    std::vector<NinjaDevice> parts;
    for (const std::int32_t giver : schemeParts) {
        const DroidDescription& d = *SpecOf(*Find(giver)).description;
        // The part starts as the giver's device, then takes the tier of the giver's map entry. The
        // reference is used up before the next emplace_back, which may move the elements.
        NinjaDevice& part = parts.emplace_back(d.ninjaDevice);
        part.tier = d.QuonSchemeTier;
    }
    return parts;
}

// No outcome gives an empty optional. The switch has no default, so a compiler can warn when a new
// outcome is not handled; the last return covers values outside the enum.
std::optional<std::string_view> OutcomeName(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::none: return std::nullopt;
        case MissionOutcome::exit: return "exit";
        case MissionOutcome::abort: return "abort";
        case MissionOutcome::suit: return "suit";
    }
    return std::nullopt;
}

// Setups are compared by address: two missions built from separate but identical setups are not
// equal.
bool operator==(const MissionState& a, const MissionState& b) {
    return a.setup == b.setup && a.xLen == b.xLen && a.yLen == b.yLen && a.heroX == b.heroX &&
           a.heroY == b.heroY && a.heroLookRight == b.heroLookRight && a.ninjaValues == b.ninjaValues &&
           a.stepStorage == b.stepStorage && a.entities == b.entities && a.rewindsLimit == b.rewindsLimit &&
           a.attempt == b.attempt && a.failed == b.failed && a.exitOpen == b.exitOpen &&
           a.leaveDialog == b.leaveDialog && a.left == b.left && a.outcome == b.outcome &&
           a.target_mode == b.target_mode && a.targetReach == b.targetReach &&
           a.skill_skip_step == b.skill_skip_step && a.noSecrets == b.noSecrets &&
           a.schemeParts == b.schemeParts && a.mapKeys == b.mapKeys && a.droidHelpSeen == b.droidHelpSeen &&
           a.deviceHelpSeen == b.deviceHelpSeen && a.notesRead == b.notesRead &&
           a.scenarioNote == b.scenarioNote && a.storyTold == b.storyTold &&
           a.deferredKills == b.deferredKills && a.random == b.random;
}

namespace {

// What of the hero's record plays on: its cells at the turn's edges and the shown-once flag
// are left out.
NinjaValues PlayedPart(NinjaValues v) {
    // Works on a by-value copy, so zeroing these fields leaves the mission's own record as it was.
    v.currentX = v.currentY = v.oldX = v.oldY = 0;
    v.AllResourcesCollected = false;
    return v;
}

DroidValues PlayedPart(DroidValues v) {
    v.stepIndex = 0;
    return v;
}

KindFields PlayedPart(KindFields k) {
    k.resI = 0;
    return k;
}

// Kills must match in order as well as in content. Due turns are compared as turns still to wait:
// a kill due on turn 12 at step 10 equals one due on turn 7 at step 5, both being 2 turns off.
bool SameKills(const MissionState& a, const MissionState& b) {
    if (a.deferredKills.size() != b.deferredKills.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.deferredKills.size(); ++i) {
        const DeferredKill& x = a.deferredKills[i];
        const DeferredKill& y = b.deferredKills[i];
        if (x.entity != y.entity || x.dueTurn - a.stepStorage.steps != y.dueTurn - b.stepStorage.steps) {
            return false;
        }
    }
    return true;
}

// A 64-bit hash of words, one multiply each; small numbers are packed into words first. The
// words go round four lanes in turn, so four multiplies are under way at once where one chain
// would wait for each.
class PlayHasher {
public:
    void Add(std::uint64_t word) {
        // The count of words so far picks the lane, so the same words in another order normally
        // give another hash.
        std::uint64_t& h = lanes_[next_++ % kLanes];
        // The multiplier is odd, so the product modulo 2^64 can be undone and no two lane values
        // merge here. The shift then brings high bits down, where the next multiply can spread
        // them again.
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    void Add(std::int32_t a, std::int32_t b) {
        // Going through uint32 stops sign extension: a `b` of -1 would otherwise set the whole
        // upper half and wipe out `a`.
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b));
    }
    // Shifted by one so that an empty value, hashed as 0, differs from index 0, hashed as 1.
    void Add(const std::optional<std::int32_t>& v) { Add(v ? static_cast<std::uint64_t>(*v) + 1 : 0); }
    // The first flag ends up in the highest used bit: true, false, true gives binary 101, or 5.
    // One word has room for 64 flags.
    template <class... Bools>
    static std::uint64_t Flags(Bools... flags) {
        std::uint64_t bits = 0;
        ((bits = bits << 1 | (flags ? 1u : 0u)), ...);
        return bits;
    }
    std::uint64_t Value() const {
        // Starting from the word count makes the length part of the hash.
        std::uint64_t h = next_;
        for (const std::uint64_t lane : lanes_) {
            h = (h ^ lane) * kMultiplier;
            h ^= h >> 29;
        }
        return h ^ h >> 32;
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t lanes_[kLanes] = {0x84222325cbf29ce4ull, 0x2545f4914f6cdd1dull, 0x9fb21c651e98df25ull,
                                    0xc2b2ae3d27d4eb4full};
    std::size_t next_ = 0;
};

// Four small numbers in one word: a board holds at most 256 cells a side, and the counts kept
// here stay far below 2^16; larger values only share a hash, never an equality.
std::uint64_t Pack16(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    // The cut to 16 bits keeps a negative number inside its own field: -1 becomes 0xffff. Packing
    // 1, 2, 3, 4 gives 0x0001000200030004.
    const auto u = [](std::int32_t v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
    return u(a) << 48 | u(b) << 32 | u(c) << 16 | u(d);
}

}  // namespace

// Leaves out the stored turns, the rewind allowance, the attempt number and the lists of help and
// notes read. A field added to the state that can change later play belongs here too.
bool SamePlay(const MissionState& a, const MissionState& b) {
    if (a.setup != b.setup || a.heroX != b.heroX || a.heroY != b.heroY || a.xLen != b.xLen || a.yLen != b.yLen || a.failed != b.failed || a.exitOpen != b.exitOpen ||
        a.leaveDialog != b.leaveDialog || a.left != b.left ||
        a.outcome != b.outcome || a.target_mode != b.target_mode ||
        a.targetReach != b.targetReach || a.skill_skip_step != b.skill_skip_step ||
        a.entities.size() != b.entities.size() || !(PlayedPart(a.ninjaValues) == PlayedPart(b.ninjaValues))) {
        return false;
    }
    // Entities are paired by table position, so the same entities in another order count as
    // different play.
    for (std::size_t i = 0; i < a.entities.size(); ++i) {
        const EntityState& x = a.entities[i];
        const EntityState& y = b.entities[i];
        if (x.index != y.index || x.type != y.type || !(PlayedPart(x.values) == PlayedPart(y.values)) ||
            !(PlayedPart(x.kind) == PlayedPart(y.kind))) {
            return false;
        }
    }
    return SameKills(a, b) && a.schemeParts == b.schemeParts &&
           a.mapKeys == b.mapKeys && a.scenarioNote == b.scenarioNote && a.storyTold == b.storyTold &&
           a.random == b.random;
}

// Drops the stored turns of the hero and of each entity, and with them the allowance to rewind.
// The step count stays, because deferred kills are timed against it. SamePlay and PlayHash give
// the same answers before and after.
void ForgetHistory(MissionState& state) {
    state.stepStorage.valArray.Forget();
    for (EntityState& e : state.entities) {
        e.stepStorage.valArray.Forget();
    }
    state.rewindsLimit = 0;
}

std::uint64_t PlayHash(const MissionState& s) {
    PlayHasher h;
    const NinjaValues& nv = s.ninjaValues;
    h.Add(Pack16(s.heroX, s.heroY, s.targetReach,
                 static_cast<std::int32_t>(s.target_mode) << 8 | static_cast<std::int32_t>(s.outcome)));
    h.Add(PlayHasher::Flags(s.failed, s.exitOpen, s.leaveDialog, s.left, s.skill_skip_step,
                            nv.stealKill, nv.reflectShotBack, nv.diagonalStepActive, nv.teleportActivated,
                            nv.invisible, nv.waitForTarget, nv.hackActivated));
    h.Add(Pack16(nv.stealSteps, nv.shotsSurvive, nv.freezeDuration, nv.freezeLinesCount));
    h.Add(Pack16(nv.targetTX, nv.targetTY, nv.targetAttempts, nv.targetAttemptsLimit));
    h.Add(Pack16(nv.alarms, nv.alarmLimit, nv.teleportTime, nv.diagonalStepLimit));
    h.Add(Pack16(nv.invisibleLimit, nv.powerToUseLimit, nv.powerToUse, nv.DistantCharge));
    h.Add(Pack16(nv.QuonMetals, nv.QuonChips, nv.QuonBatteries, nv.QuonSchemes));
    h.Add(nv.targetedDroid);
    h.Add(nv.targetedMine);
    h.Add(nv.hackTarget);
    for (const EntityState& e : s.entities) {
        const DroidValues& v = e.values;
        const KindFields& k = e.kind;
        h.Add(Pack16(v.XPos, v.YPos, v.sawEnemy, v.freezeTime));
        // Twelve flags, which fit the 16 bits that Pack16 leaves them.
        const auto flags = static_cast<std::int32_t>(
            PlayHasher::Flags(v.lookRight, v.isHacked, v.frozen, v.aimActive, v.isActive, v.revealed, v.IsDetected,
                              v.IsBattleDroid, v.followHero, v.shown, k.unblocked, k.handedOut));
        // The two hint cells share one field, a byte each: 3 and 5 give 0x0305. The masks keep a
        // negative hintY from overwriting hintX.
        h.Add(Pack16(v.stepsHeroFollows, k.hints, flags, (k.hintX & 0xff) << 8 | (k.hintY & 0xff)));
        h.Add(Pack16(k.oldX, k.oldY, k.oldX_1, k.oldY_1));
    }
    for (const DeferredKill& kill : s.deferredKills) {
        // Uses the same turns still to wait as SameKills; the absolute turn would give equal plays
        // different hashes.
        h.Add(kill.entity, kill.dueTurn - s.stepStorage.steps);
    }
    // The count marks where the givers end and the map keys begin.
    h.Add(s.schemeParts.size());
    for (const std::int32_t giver : s.schemeParts) {
        h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(giver)));
    }
    for (const MapKey& key : s.mapKeys) {
        h.Add(key.campaign, key.map << 1 | (key.isCampaignKey ? 1 : 0));
    }
    h.Add(s.scenarioNote, s.storyTold ? 1 : 0);
    // Draws from a local copy, so hashing does not advance the mission's own stream.
    engine::Random next = s.random;  // equal streams draw the same next number
    h.Add(next.NextU32());
    return h.Value();
}

}  // namespace quon
