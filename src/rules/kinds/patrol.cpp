/*
 * Holds the steps that walking and watching kinds plug into their KindRules. ResolveEntity runs
 * them in a fixed order, and they pass results on through the entity. Walk leaves the cell before
 * its last step in oldX and oldY for SwapCross, and HeroDetected leaves the count in sawEnemy for
 * KillDetected.
 */
#include "rules/kinds/patrol.hpp"

namespace quon::patrol {

void PatrolStep(EntityTurn& turn) {
    DroidValues& v = turn.self.values;
    KindFields& k = turn.self.kind;
    k.oldX = v.XPos;
    k.oldY = v.YPos;
    const std::int32_t columns = turn.state.xLen;
    if (columns < 2) {
        return;  // a one-column row leaves nowhere to walk
    }
    // The edge decides the direction whatever the facing was: in a row of 5, a droid at 4 goes to
    // 3 and looks left.
    if (v.XPos <= 0) {
        v.XPos = 1;
        v.lookRight = true;
    } else if (v.XPos >= columns - 1) {
        v.XPos = columns - 2;
        v.lookRight = false;
    } else {
        v.XPos += v.lookRight ? 1 : -1;
    }
}

void Walk(EntityTurn& turn, int cells, bool easing) {
    const std::int32_t fromX = turn.self.values.XPos;
    const std::int32_t fromY = turn.self.values.YPos;
    KindFields& k = turn.self.kind;
    for (int cell = 0; cell < cells; ++cell) {
        // A walk of 2 cells from column 2 to 4 ends with oldX_1 at 2 and oldX at 3, while the
        // event tells 2 to 4.
        k.oldX_1 = k.oldX;
        k.oldY_1 = k.oldY;
        PatrolStep(turn);
    }
    EmitMove(turn, fromX, fromY, easing);
}

void EmitMove(EntityTurn& turn, std::int32_t fromX, std::int32_t fromY, bool easing) {
    const DroidValues& v = turn.self.values;
    turn.events.push_back({.kind = TurnEvent::Kind::entityMoved, .entity = turn.self.index, .x = v.XPos,
                           .y = v.YPos, .fromX = fromX, .fromY = fromY, .flag = easing});
}

bool HeroDetected(EntityTurn& turn, std::int32_t xh, std::int32_t yh, bool hInvisible) {
    DroidValues& v = turn.self.values;
    // Both tests are strict, so a hero in the droid's own column is not in front of it.
    const bool inFront = v.lookRight ? v.XPos < xh : xh < v.XPos;
    if (yh != v.YPos || hInvisible || !inFront) {
        v.sawEnemy = 0;
        return false;
    }
    ++v.sawEnemy;
    AddAlarm(turn, 1);
    return true;
}

bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool hInvisible) {
    const DroidValues& v = turn.self.values;
    return x == v.XPos && y == v.YPos && !hInvisible;
}

bool CollideShowingHelp(EntityTurn& turn, std::int32_t x, std::int32_t y, bool hInvisible) {
    ShowHelpOnce(turn, y == turn.self.values.YPos);
    return Collide(turn, x, y, hInvisible);
}

bool AimAtVisibleHero(EntityTurn& turn, bool hInvisible) { return !hInvisible && !turn.self.values.frozen; }

bool KillDetected(EntityTurn& turn, bool hInvisible, std::int32_t threshold) {
    if (hInvisible || turn.self.values.sawEnemy < threshold) {
        return false;
    }
    turn.Emit(TurnEvent::Kind::volley);
    return true;
}

bool SwapCross(EntityTurn& turn, std::int32_t xh, std::int32_t yh, std::int32_t oldxh, std::int32_t,
               bool hInvisible) {
    const KindFields& k = turn.self.kind;
    // A hero going from 3 to 4 meets a droid going from 4 to 3. His old row is not compared here;
    // ResolveEntity checks it.
    return xh == k.oldX && yh == k.oldY && oldxh == turn.self.values.XPos && !hInvisible;
}

}  // namespace quon::patrol
