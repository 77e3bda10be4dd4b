// The alerted droid: walks its row and shoots as soon as it sees the hero.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

constexpr std::int32_t kShotThreshold = 1;

void Move(EntityTurn& turn, std::int32_t, std::int32_t) {
    const std::int32_t fromX = turn.self.values.XPos;
    const std::int32_t fromY = turn.self.values.YPos;
    patrol::PatrolStep(turn);
    patrol::EmitMove(turn, fromX, fromY, true);
    // It aims along its row after every step, so its line of sight is always drawn.
    turn.self.values.aimActive = true;
}

// Its line of sight is always up: it aims whether or not the hero can be seen.
bool StartAim(EntityTurn&, bool) { return true; }

bool KillDetected(EntityTurn& turn, bool hInvisible) {
    return patrol::KillDetected(turn, hInvisible, kShotThreshold);
}

void RefreshAfterRewind(EntityTurn& turn, bool hInvisible) {
    if (StartAim(turn, hInvisible)) {
        turn.self.values.aimActive = true;
        turn.Emit(TurnEvent::Kind::aimStarted);
    }
}

}  // namespace

KindRules Alerted() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::CollideShowingHelp;
    rules.Move = Move;
    rules.Cross = patrol::SwapCross;
    rules.StartAim = StartAim;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = KillDetected;
    rules.RefreshAfterRewind = RefreshAfterRewind;
    return rules;
}

}  // namespace quon::kinds
