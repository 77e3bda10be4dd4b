// The fast alerted droid: two cells a turn, shoots as soon as it sees the hero. It never
// opens its kind's help.

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

constexpr std::int32_t kShotThreshold = 1;

// Two half-steps; the cell in between is the one it passed through.
void Move(EntityTurn& turn, std::int32_t, std::int32_t) {
    const std::int32_t fromX = turn.self.values.XPos;
    const std::int32_t fromY = turn.self.values.YPos;
    KindFields& k = turn.self.kind;
    for (int half = 0; half < 2; ++half) {
        k.oldX_1 = k.oldX;
        k.oldY_1 = k.oldY;
        patrol::PatrolStep(turn);
    }
    patrol::EmitMove(turn, fromX, fromY, false);
    // It aims along its row after every step, so its line of sight is always drawn.
    turn.self.values.aimActive = true;
}

// True when the hero ends the turn on the cell the droid passed through.
bool Cross(EntityTurn& turn, std::int32_t xh, std::int32_t yh, std::int32_t, std::int32_t, bool hInvisible) {
    const KindFields& k = turn.self.kind;
    return xh == k.oldX && yh == k.oldY && !hInvisible;
}

bool StartAim(EntityTurn&, bool) { return true; }

bool KillDetected(EntityTurn& turn, bool hInvisible) {
    return patrol::KillDetected(turn, hInvisible, kShotThreshold);
}

}  // namespace

KindRules FastAlerted() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::Collide;
    rules.Move = Move;
    rules.Cross = Cross;
    rules.StartAim = StartAim;
    rules.HeroDetected = patrol::HeroDetected;
    rules.KillDetected = KillDetected;
    return rules;
}

}  // namespace quon::kinds
