// The turret: fixed in place, watches its row in front of it and shoots after seeing the hero
// two turns running. Its sight, aim and count of sightings are the robot's; it never collides.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

KindRules Turret() {
    KindRules rules;
    rules.NinjaEnemyCollide = HelpInRowNoCollision;
    rules.StartAim = patrol::AimAtVisibleHero;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = patrol::KillDetectedAfter<2>;
    return rules;
}

}  // namespace quon::kinds
