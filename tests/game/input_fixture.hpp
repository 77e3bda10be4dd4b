#pragma once
// The player's input on tiny boards: taps, drags and keys pushed into the engine's input queue,
// as the window pushes them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "mission/move_tokens.hpp"
#include "screens/headless_play.hpp"
#include "turn_fixture.hpp"

namespace quon::test {

class InputTest : public TurnTest {
protected:
    engine::InputQueue& Queue() { return game->engine().inputQueue(); }
    double Now() const { return game->engine().clock().realTime(); }
    engine::Vec2 Cell(std::int32_t x, std::int32_t y) const { return *CellScreenPoint(*mission, x, y); }

    // A line of move tokens through the headless runner: 0.5 s after each, 3 s after the last.
    void Moves(std::string_view line) {
        std::string error;
        const auto tokens = ParseMoveTokens(line, error);
        ASSERT_TRUE(tokens) << error;
        PlayMoves(*game, *tokens);
    }
    void Push(const engine::InputEvent& e) { Queue().Push(e); }
    void Tap(std::int32_t x, std::int32_t y) { Queue().Tap(Cell(x, y), Now()); }
    void PressKey(engine::Key k) { Queue().Press(k, Now()); }
    // The pointer goes down at `from`, moves by `step` pixels on each of `frames` frames, and
    // comes up where it is with the last step (a flick keeps moving as it lets go).
    void Drag(engine::Vec2 from, engine::Vec2 step, int frames) {
        Push(engine::InputEvent::PointerDown(from, Now()));
        Pass(kFrame);
        engine::Vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            Push(engine::InputEvent::PointerMove(at, Now()));
            Pass(kFrame);
        }
        at = at + step;
        Push(engine::InputEvent::PointerMove(at, Now()));
        Push(engine::InputEvent::PointerUp(at, Now()));
        Pass(kFrame);
    }
    std::int32_t Turns() const { return mission->State().stepStorage.steps; }
};

}  // namespace quon::test
