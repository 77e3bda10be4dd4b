// The mine: hidden until the hero comes next to it; stepping on it kills him.

#include "rules/kinds/mine.hpp"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"

namespace quon::mine {

namespace {

// With 1 the mine is spotted from its own cell and the eight around it: a mine at (4, 2) shows to
// a hero at (5, 3), not to one at (6, 2).
constexpr std::int32_t kSpotRadius = 1;

// Droids walk over a mine unharmed; only its explosion takes them, keys first.
void KillFellow(EntityTurn& turn) {
    const DroidValues& self = turn.self.values;
    for (EntityState& other : turn.state.entities) {
        if (&other == &turn.self || KindOf(other).survivesBlasts || other.values.XPos != self.XPos ||
            other.values.YPos != self.YPos) {
            continue;
        }
        EntityTurn fellow{turn.state, other, turn.events};
        Hack(fellow);
        KillSelf(fellow);
    }
}

// The mine stays put and uses the Move slot to look for the hero, because ResolveEntity runs that
// slot before the collision test.
void Move(EntityTurn& turn, std::int32_t x, std::int32_t y) { TrapDetected(turn, x, y, kSpotRadius); }

bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool) {
    const DroidValues& v = turn.self.values;
    // The help opens from the row above or below, in whatever column the hero stands.
    ShowHelpOnce(turn, std::abs(v.YPos - y) == 1);
    if (x != v.XPos || y != v.YPos) {
        return false;
    }
    // The true that follows makes ResolveEntity fail the attempt as a collision.
    Detonate(turn);
    return true;
}

void DumpFields(const MissionState&, const EntityState& e, nlohmann::ordered_json& out) {
    out["IsDetected"] = e.values.IsDetected;
}

}  // namespace

bool TrapDetected(EntityTurn& turn, std::int32_t x, std::int32_t y, std::int32_t radius) {
    DroidValues& v = turn.self.values;
    // An IsDetected already set returns false, so one mine isn't announced twice.
    if (v.IsDetected || std::abs(x - v.XPos) > radius || std::abs(y - v.YPos) > radius) {
        return false;
    }
    v.IsDetected = true;
    turn.Emit(TurnEvent::Kind::mineSpotted);
    return true;
}

void Detonate(EntityTurn& turn) {
    // The fellows go first, so their events stand in the list before mineExploded.
    KillFellow(turn);
    DroidValues& v = turn.self.values;
    v.isActive = false;
    v.IsDetected = true;
    turn.Emit(TurnEvent::Kind::mineExploded);
}

}  // namespace quon::mine

namespace quon::kinds {

KindRules Mine() {
    KindRules rules;
    rules.NinjaEnemyCollide = mine::Collide;
    rules.Move = mine::Move;
    rules.DumpFields = mine::DumpFields;
    rules.TrapDetected = mine::TrapDetected;
    rules.Detonate = mine::Detonate;
    return rules;
}

}  // namespace quon::kinds
