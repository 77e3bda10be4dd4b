// The robot: walks its row, shoots after seeing the hero two turns running.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

void Move(EntityTurn& turn, std::int32_t, std::int32_t) { patrol::Walk(turn, 1, true); }

}  // namespace

KindRules Robot() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::CollideShowingHelp;
    rules.Move = Move;
    rules.Cross = patrol::SwapCross;
    rules.StartAim = patrol::AimAtVisibleHero;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = patrol::KillDetectedAfter<2>;
    return rules;
}

}  // namespace quon::kinds
