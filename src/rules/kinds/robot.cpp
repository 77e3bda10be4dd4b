// The robot: walks its row, shoots after seeing the hero two turns running.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

constexpr std::int32_t kShotThreshold = 2;

void Move(EntityTurn& turn, std::int32_t, std::int32_t) {
    const std::int32_t fromX = turn.self.values.XPos;
    const std::int32_t fromY = turn.self.values.YPos;
    patrol::PatrolStep(turn);
    patrol::EmitMove(turn, fromX, fromY, true);
}

// It does not aim at a hero it cannot see, nor while switched off.
bool StartAim(EntityTurn& turn, bool hInvisible) { return !hInvisible && !turn.self.values.frozen; }

bool KillDetected(EntityTurn& turn, bool hInvisible) {
    return patrol::KillDetected(turn, hInvisible, kShotThreshold);
}

}  // namespace

KindRules Robot() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::CollideShowingHelp;
    rules.Move = Move;
    rules.Cross = patrol::SwapCross;
    rules.StartAim = StartAim;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = KillDetected;
    return rules;
}

}  // namespace quon::kinds
