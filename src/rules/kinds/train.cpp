// The train: runs its row one cell a turn; the whole row but its own cell is deadly, to an
// invisible hero too.

#include <cstdlib>

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

void Move(EntityTurn& turn, std::int32_t, std::int32_t) { patrol::Walk(turn, 1, true); }

// It moves before this test, so the only safe cell of its row is the one it just reached.
bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool) {
    const DroidValues& v = turn.self.values;
    ShowHelpOnce(turn, std::abs(v.YPos - y) == 1);
    return y == v.YPos && x != v.XPos;
}

}  // namespace

KindRules Train() {
    KindRules rules;
    rules.NinjaEnemyCollide = Collide;
    rules.Move = Move;
    return rules;
}

}  // namespace quon::kinds
