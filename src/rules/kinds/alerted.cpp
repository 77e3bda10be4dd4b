// The alerted droid: walks its row and shoots as soon as it sees the hero.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

void Move(EntityTurn& turn, std::int32_t, std::int32_t) {
    patrol::Walk(turn, 1, true);
    // It aims along its row after every step, so its line of sight is always drawn.
    turn.self.values.aimActive = true;
}

// Its line of sight is always up: it aims whether or not the hero can be seen.
bool StartAim(EntityTurn&, bool) { return true; }

void RefreshAfterRewind(EntityTurn& turn, bool) {
    turn.self.values.aimActive = true;
    turn.Emit(TurnEvent::Kind::aimStarted);
}

}  // namespace

KindRules Alerted() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::CollideShowingHelp;
    rules.Move = Move;
    rules.Cross = patrol::SwapCross;
    rules.StartAim = StartAim;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = patrol::KillDetectedAfter<1>;
    rules.RefreshAfterRewind = RefreshAfterRewind;
    return rules;
}

}  // namespace quon::kinds
