#include "rules/mission_state.hpp"

#include <algorithm>
#include <optional>

namespace quon {

EntityState* MissionState::Find(std::int32_t index) {
    auto it = std::find_if(entities.begin(), entities.end(), [index](const EntityState& e) { return e.index == index; });
    return it != entities.end() ? &*it : nullptr;
}

const EntityState* MissionState::Find(std::int32_t index) const {
    return const_cast<MissionState&>(*this).Find(index);
}

const EntitySpec& MissionState::SpecOf(const EntityState& entity) const {
    // States are made from their setup in its order, one for one.
    return setup->entities[static_cast<std::size_t>(&entity - entities.data())];
}

std::optional<std::string_view> OutcomeName(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::none: return std::nullopt;
        case MissionOutcome::exit: return "exit";
        case MissionOutcome::abort: return "abort";
        case MissionOutcome::suit: return "suit";
    }
    return std::nullopt;
}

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

// A 64-bit mix of small numbers, one at a time.
class PlayHasher {
public:
    void Add(std::int64_t v) {
        h_ ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xff51afd7ed558ccdull;
        h_ ^= h_ >> 32;
    }
    void Add(const std::optional<std::int32_t>& v) { Add(v ? std::int64_t{*v} + 1 : 0); }
    template <class... Bools>
    void AddFlags(Bools... flags) {
        std::int64_t bits = 0;
        ((bits = bits << 1 | (flags ? 1 : 0)), ...);
        Add(bits);
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0x84222325cbf29ce4ull;
};

}  // namespace

bool SamePlay(const MissionState& a, const MissionState& b) {
    if (a.setup != b.setup || a.heroX != b.heroX || a.heroY != b.heroY || a.heroLookRight != b.heroLookRight ||
        a.xLen != b.xLen || a.yLen != b.yLen || a.failed != b.failed || a.exitOpen != b.exitOpen ||
        a.leaveDialog != b.leaveDialog || a.left != b.left ||
        a.outcome != b.outcome || a.target_mode != b.target_mode ||
        a.targetReach != b.targetReach || a.skill_skip_step != b.skill_skip_step ||
        a.entities.size() != b.entities.size() || !(PlayedPart(a.ninjaValues) == PlayedPart(b.ninjaValues))) {
        return false;
    }
    for (std::size_t i = 0; i < a.entities.size(); ++i) {
        const EntityState& x = a.entities[i];
        const EntityState& y = b.entities[i];
        if (x.index != y.index || x.type != y.type || !(PlayedPart(x.values) == PlayedPart(y.values)) ||
            !(PlayedPart(x.kind) == PlayedPart(y.kind))) {
            return false;
        }
    }
    return SameKills(a, b) && a.noSecrets == b.noSecrets && a.schemeParts == b.schemeParts &&
           a.mapKeys == b.mapKeys && a.droidHelpSeen == b.droidHelpSeen && a.deviceHelpSeen == b.deviceHelpSeen &&
           a.notesRead == b.notesRead && a.scenarioNote == b.scenarioNote && a.storyTold == b.storyTold &&
           a.random == b.random;
}

std::uint64_t PlayHash(const MissionState& s) {
    PlayHasher h;
    h.Add(s.heroX << 16 | s.heroY);
    h.AddFlags(s.heroLookRight, s.failed, s.exitOpen, s.leaveDialog, s.left, s.skill_skip_step);
    h.Add(static_cast<std::int64_t>(s.target_mode) << 40 | static_cast<std::int64_t>(s.outcome) << 32 |
          s.targetReach);
    const NinjaValues& nv = s.ninjaValues;
    h.AddFlags(nv.stealKill, nv.reflectShotBack, nv.diagonalStepActive, nv.teleportActivated, nv.invisible,
               nv.waitForTarget, nv.hackActivated);
    for (const std::int32_t v : {nv.stealSteps, nv.shotsSurvive, nv.freezeDuration, nv.freezeLinesCount,
                                 nv.targetTX, nv.targetTY, nv.targetAttempts, nv.targetAttemptsLimit, nv.alarms,
                                 nv.alarmLimit, nv.teleportTime, nv.diagonalStepLimit, nv.invisibleLimit,
                                 nv.powerToUseLimit, nv.powerToUse, nv.QuonMetals, nv.QuonChips, nv.QuonBatteries,
                                 nv.QuonSchemes, nv.DistantCharge}) {
        h.Add(v);
    }
    h.Add(nv.targetedDroid);
    h.Add(nv.targetedMine);
    h.Add(nv.hackTarget);
    for (const EntityState& e : s.entities) {
        const DroidValues& v = e.values;
        h.Add(std::int64_t{v.XPos} << 32 | static_cast<std::uint32_t>(v.YPos));
        h.Add(std::int64_t{v.sawEnemy} << 32 | static_cast<std::uint32_t>(v.freezeTime));
        h.Add(v.stepsHeroFollows);
        h.AddFlags(v.lookRight, v.isHacked, v.frozen, v.aimActive, v.isActive, v.revealed, v.IsDetected,
                   v.IsBattleDroid, v.followHero, v.shown, e.kind.unblocked, e.kind.handedOut);
        const KindFields& k = e.kind;
        h.Add(std::int64_t{k.oldX} << 32 | static_cast<std::uint32_t>(k.oldY));
        h.Add(std::int64_t{k.oldX_1} << 32 | static_cast<std::uint32_t>(k.oldY_1));
        h.Add(std::int64_t{k.hints} << 32 | (k.hintX & 0xffff) << 16 | (k.hintY & 0xffff));
    }
    for (const DeferredKill& kill : s.deferredKills) {
        h.Add(std::int64_t{kill.entity} << 32 | static_cast<std::uint32_t>(kill.dueTurn - s.stepStorage.steps));
    }
    for (const BoardCell& cell : s.noSecrets) {
        h.Add(std::int64_t{cell.x} << 32 | static_cast<std::uint32_t>(cell.y));
    }
    h.Add(static_cast<std::int64_t>(s.schemeParts.size()));
    for (const MapKey& key : s.mapKeys) {
        h.Add(std::int64_t{key.campaign} << 33 | std::int64_t{key.map} << 1 | (key.isCampaignKey ? 1 : 0));
    }
    for (const auto* list : {&s.droidHelpSeen, &s.deviceHelpSeen, &s.notesRead}) {
        h.Add(static_cast<std::int64_t>(list->size()));
        for (const std::int32_t id : *list) {
            h.Add(id);
        }
    }
    h.Add(std::int64_t{s.scenarioNote} << 1 | (s.storyTold ? 1 : 0));
    engine::Random next = s.random;  // equal streams draw the same next number
    h.Add(next.NextU32());
    return h.Value();
}

}  // namespace quon
