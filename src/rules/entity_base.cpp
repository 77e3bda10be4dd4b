// The entity base's shared answers over an entity's state.

#include <algorithm>
#include <cstdlib>

#include "rules/entity_kind.hpp"

namespace quon {

namespace {

using Kind = TurnEvent::Kind;

constexpr std::string_view kDisconnectedMessage = "Drone Disconnected";
constexpr std::string_view kHackedMessage = "Drone hacked";

}  // namespace

void SayToHero(MissionState& state, TurnEvents& events, std::string_view text, bool gold) {
    state.heroMessages.emplace_back(text);
    events.push_back({.kind = Kind::heroMessage, .flag = gold, .text = text});
}

void EntityTurn::Emit(TurnEvent::Kind kind, std::int32_t value, bool flag) const {
    events.push_back({.kind = kind, .entity = self.index, .value = value, .flag = flag});
}

// Only the active flag is cleared. The entity and its history stay in place, so a rewind to an
// earlier turn can bring it back.
void KillSelf(EntityTurn& turn) {
    if (!KindOf(turn.self).killable) {
        return;
    }
    turn.self.values.isActive = false;
    turn.Emit(TurnEvent::Kind::entityKilled);
}

// A second freeze replaces the turns left instead of adding to them. Clearing sawEnemy makes the
// count of turns the hero was seen start over.
void FreezeSelf(EntityTurn& turn, std::int32_t ft) {
    DroidValues& v = turn.self.values;
    v.frozen = true;
    v.freezeTime = ft;
    v.sawEnemy = 0;
    turn.Emit(TurnEvent::Kind::entityFrozen, ft);
}

void UnfreezeSelf(EntityTurn& turn) {
    if (turn.self.values.frozen) {
        turn.self.values.frozen = false;
        turn.Emit(TurnEvent::Kind::entityUnfrozen);
    }
}

void AddAlarm(EntityTurn& turn, std::int32_t a) {
    turn.state.ninjaValues.alarms += a;
    // The event carries the new total, not the increase: 3 alarms raised by 2 report 5.
    turn.Emit(TurnEvent::Kind::alarmRaised, turn.state.ninjaValues.alarms);
}

void ShowHelpOnce(EntityTurn& turn, bool heroInReach) {
    const std::optional<std::int32_t> help = turn.spec().help;
    if (!help || !heroInReach) {
        return;
    }
    std::vector<std::int32_t>& seen = turn.state.droidHelpSeen;
    if (std::find(seen.begin(), seen.end(), *help) != seen.end()) {
        return;
    }
    // The page is remembered by its id in the mission state, so another entity with the same help
    // id stays quiet too.
    seen.push_back(*help);
    turn.Emit(TurnEvent::Kind::helpWanted, *help);
}

bool HelpInRowNoCollision(EntityTurn& turn, std::int32_t, std::int32_t y, bool) {
    ShowHelpOnce(turn, y == turn.self.values.YPos);
    return false;
}

// A freezeTime of 2 answers true twice, leaving 1 and then 0, and false on the third call. The
// frozen flag is not touched here; UnfreezeSelf clears it.
bool CountDownFreeze(EntityTurn& turn) {
    DroidValues& v = turn.self.values;
    if (v.freezeTime < 1) {
        return false;
    }
    --v.freezeTime;
    turn.Emit(Kind::freezeCounted, v.freezeTime);
    return true;
}

void SaveStep(EntityState& entity) { entity.stepStorage.Add(entity.values, -1); }

void RewindToPosition(EntityTurn& turn) {
    turn.self.values = turn.self.stepStorage.Rewind();
    // The hook runs after the old values are back, so a kind can adjust what was restored, as the
    // disguised robot does with its stepIndex.
    if (const auto onRewound = KindOf(turn.self).rules.OnRewound) {
        onRewound(turn);
    }
}

std::int32_t HeroFollows2(EntityTurn& turn, std::int32_t x, std::int32_t y) {
    if (!KindOf(turn.self).canBeHacked) {
        return 0;
    }
    MissionState& state = turn.state;
    NinjaValues& nv = state.ninjaValues;
    DroidValues& v = turn.self.values;
    // Standing on the entity's own cell does not count: with the entity in column 4, only columns
    // 3 and 5 of its row do.
    const bool beside = v.isActive && y == v.YPos && std::abs(x - v.XPos) == 1;
    if (!beside) {
        // The count is of consecutive turns: leaving the entity's side starts it again.
        v.stepsHeroFollows = 0;
        // Only the linked entity reports the break and drops the link; others just lose their
        // count.
        if (nv.hackTarget == turn.self.index) {
            SayToHero(state, turn.events, kDisconnectedMessage);
            turn.Emit(Kind::hackDisconnected);
            nv.hackTarget.reset();
        }
        return 0;
    }
    // Two entities can flank the hero. With him in column 5 and the link on the one in column 4,
    // the one in column 6 answers 0 and its count stands still. Once the linked one is inactive or
    // no longer beside him, the other reports a relink and counts on.
    const EntityState* target = nv.hackTarget ? state.Find(*nv.hackTarget) : nullptr;
    if (target != nullptr && target != &turn.self) {
        const DroidValues& t = target->values;
        if (t.isActive && t.YPos == y && std::abs(t.XPos - x) == 1) {
            return 0;  // the current link keeps the hack
        }
        turn.Emit(Kind::hackRelinked);
    }
    // The first turn beside the entity gives 1, since the count is raised before it is returned.
    return ++v.stepsHeroFollows;
}

void HackOrientation(MissionState& state, const EntityState& entity, std::int32_t x) {
    if (x < entity.values.XPos) {
        state.heroLookRight = true;
    } else if (x > entity.values.XPos) {
        state.heroLookRight = false;
    }
}

void Hack(EntityTurn& turn) {
    MissionState& state = turn.state;
    SayToHero(state, turn.events, kHackedMessage);
    state.ninjaValues.hackTarget.reset();
    turn.self.values.stepsHeroFollows = 0;
    const EntitySpec& spec = turn.spec();
    const bool carries = spec.artifactType != ArtifactType::none;
    turn.Emit(Kind::hacked, 0, carries);
    if (!carries) {
        return;
    }
    // Set only for an entity that carries something; one that carries nothing returns above and
    // opens no door.
    turn.self.values.isHacked = true;
    UnblockLinkedDoor(turn);
}

void UnblockLinkedDoor(EntityTurn& turn) {
    const EntitySpec& spec = turn.spec();
    if (!spec.linkedDoor) {
        return;
    }
    if (EntityState* door = turn.state.Find(*spec.linkedDoor)) {
        // Both fields matter: a rewind restores isActive but not unblocked, and the door's own
        // refresh closes it again when it finds the two set together.
        door->kind.unblocked = true;
        door->values.isActive = false;
        turn.events.push_back({.kind = Kind::doorOpened, .entity = door->index});
    }
}

}  // namespace quon
