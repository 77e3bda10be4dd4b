// The fast alerted droid: two cells a turn, shoots as soon as it sees the hero. It never
// opens its kind's help.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

// Two half-steps in one dash; the cell in between is the one it passed through.
void Move(EntityTurn& turn, std::int32_t, std::int32_t) {
    patrol::Walk(turn, 2, false);
    turn.self.values.aimActive = true;  // like the alerted droid, it aims along its row
}

// True when the hero ends the turn on the cell the droid passed through.
bool Cross(EntityTurn& turn, std::int32_t xh, std::int32_t yh, std::int32_t, std::int32_t, bool hInvisible) {
    const KindFields& k = turn.self.kind;
    return xh == k.oldX && yh == k.oldY && !hInvisible;
}

bool StartAim(EntityTurn&, bool) { return true; }

}  // namespace

KindRules FastAlerted() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::Collide;
    rules.Move = Move;
    rules.Cross = Cross;
    rules.StartAim = StartAim;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = patrol::KillDetectedAfter<1>;
    return rules;
}

}  // namespace quon::kinds
