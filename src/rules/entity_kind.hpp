#pragma once

// The entity base's questions, answered per kind. Each kind has one file under kinds/ that
// defines its answers, and one row in the kind table (kind_table.cpp); nothing else in the
// rules asks what kind an entity is.

#include <cstdint>
#include <string_view>

#include "level/level_types.hpp"
#include "rules/mission_state.hpp"
#include "rules/turn_events.hpp"

namespace quon {

// One entity being asked, with the mission around it.
struct EntityTurn {
    MissionState& state;
    EntityState& self;
    TurnEvents& events;

    const EntitySpec& spec() const { return state.SpecOf(self); }
    void Emit(TurnEvent::Kind kind, std::int32_t value = 0, bool flag = false) const;
};

// The operations of the entity base, in slot order. A null slot gives the neutral answer:
// no move, nothing seen, no collision, no crossing, no shot.
struct KindRules {
    bool (*NinjaEnemyCollide)(EntityTurn&, std::int32_t x, std::int32_t y, bool hInvisible) = nullptr;
    void (*Move)(EntityTurn&, std::int32_t x, std::int32_t y) = nullptr;
    bool (*Cross)(EntityTurn&, std::int32_t xh, std::int32_t yh, std::int32_t oldxh, std::int32_t oldyh,
                  bool hInvisible) = nullptr;
    // Decides whether the aim the controller asks for is taken up (the view draws it).
    bool (*StartAim)(EntityTurn&, bool hInvisible) = nullptr;
    bool (*HeroDetected)(EntityTurn&, std::int32_t xh, std::int32_t yh, bool hInvisible) = nullptr;
    bool (*KillDetected)(EntityTurn&, bool hInvisible) = nullptr;
    // What a kind adds when it is frozen, killed or a rewind restored it.
    void (*OnRewound)(EntityTurn&) = nullptr;
    void (*RefreshAfterRewind)(EntityTurn&, bool hInvisible) = nullptr;
    // Asked before the entity's turn while it is not sitting out a freeze.
    void (*BeforeTurn)(EntityTurn&) = nullptr;
};

struct KindTraits {
    DroidType type = DroidType::robot;
    KindRules rules;
    bool canBeHacked = false;   // the steal step counts turns beside it
    bool canBeFrozen = true;    // a freeze may target it
    bool blocksSteps = false;   // while closed, the hero cannot step onto its cell
    bool killable = true;       // KillSelf takes it off the board
};

// The row of a kind that the mission builds; null for kinds that are never built.
const KindTraits* FindKind(DroidType type);
const KindTraits& KindOf(const EntityState& entity);

// Shared answers of the base, used by the kinds and by the turn.
void KillSelf(EntityTurn& turn);
void FreezeSelf(EntityTurn& turn, std::int32_t ft);
void UnfreezeSelf(EntityTurn& turn);
// Raises alarms from the entity that saw the hero.
void AddAlarm(EntityTurn& turn, std::int32_t a);
// The kind's help page, once per player, when the hero is within its reach.
void ShowHelpOnce(EntityTurn& turn, bool heroInReach);

}  // namespace quon
