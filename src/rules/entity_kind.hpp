#pragma once

// The entity base's questions, answered per kind. Each kind has one file under kinds/ that
// defines its answers, and one row in the kind table (kind_table.cpp); nothing else in the
// rules asks what kind an entity is.

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "content/level_types.hpp"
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
    // Adds the kind's own state to the entity's object in the mission dump (new keys only).
    void (*DumpFields)(const MissionState&, const EntityState&, nlohmann::ordered_json&) = nullptr;
    // The search skill with the hero on (x, y): true when the entity was found there.
    bool (*Search)(EntityTurn&, std::int32_t x, std::int32_t y) = nullptr;
    // The reveal skill from the hero's cell (x, y): marks `tiles` cells around the entity when
    // it lies within `radius`.
    void (*Reveal)(EntityTurn&, std::int32_t x, std::int32_t y, std::int32_t tiles, std::int32_t radius) = nullptr;
    // Mines: spotted from (x, y) within `radius` (true when this call spotted it), and set off
    // by the detonation skill. A kind that answers Detonate is a mine target.
    bool (*TrapDetected)(EntityTurn&, std::int32_t x, std::int32_t y, std::int32_t radius) = nullptr;
    void (*Detonate)(EntityTurn&) = nullptr;
};

// How the key an entity holds is shown on the board: a mark tinted with its link's colour
// (containers), a stream running to its door (droids), or not at all.
enum class KeyLook : std::uint8_t { none, mark, stream };

struct KindTraits {
    DroidType type = DroidType::robot;
    KindRules rules;
    bool canBeHacked = false;   // the steal step counts turns beside it
    bool canBeFrozen = true;    // a freeze may target it
    bool blocksSteps = false;   // while closed, the hero cannot step onto its cell
    bool killable = true;       // KillSelf takes it off the board
    KeyLook keyLook = KeyLook::none;
    bool takesVolleys = true;     // stands in a trap's line of fire
    bool survivesBlasts = false;  // a mine going off on its cell leaves it
    bool barsSearch = false;      // the search skill may not be used on its cell
};

// The row of a kind that the mission builds; null for kinds that are never built.
const KindTraits* FindKind(DroidType type);
inline const KindTraits& KindOf(const EntityState& entity) { return *entity.traits; }

// Shared answers of the base, used by the kinds and by the turn.
// A message floated over the hero (and kept in the mission's log).
void SayToHero(MissionState& state, TurnEvents& events, std::string_view text, bool gold = false);
void KillSelf(EntityTurn& turn);
void FreezeSelf(EntityTurn& turn, std::int32_t ft);
void UnfreezeSelf(EntityTurn& turn);
// Raises alarms from the entity that saw the hero.
void AddAlarm(EntityTurn& turn, std::int32_t a);
// The kind's help page, once per player, when the hero is within its reach.
void ShowHelpOnce(EntityTurn& turn, bool heroInReach);
// The collision answer of kinds the hero can never run into: only their help, when he enters
// their row.
bool HelpInRowNoCollision(EntityTurn& turn, std::int32_t x, std::int32_t y, bool hInvisible);

// The start of the entity's turn while frozen: counts the freeze down and answers true when
// the entity sits this turn out.
bool CountDownFreeze(EntityTurn& turn);
// Stores the entity's state as the newest entry of its history.
void SaveStep(EntityState& entity);
// Back to the previous turn's state.
void RewindToPosition(EntityTurn& turn);
// Turns running the hero has now stood beside the entity (same row, next column); 0 when
// not, which also drops it as the link target. Kinds that cannot be hacked always give 0.
std::int32_t HeroFollows2(EntityTurn& turn, std::int32_t x, std::int32_t y);
// The hero turns toward the entity (right when x is left of it, left when right of it).
void HackOrientation(MissionState& state, const EntityState& entity, std::int32_t x);
// Completes a hack: the entity gives up what it carries and its door opens.
void Hack(EntityTurn& turn);
// Opens the locked door the entity is the key of, if any.
void UnblockLinkedDoor(EntityTurn& turn);

}  // namespace quon
