#pragma once

// Scripted play: a line of move tokens fed through the engine's input queue, exactly as a
// player's keys, clicks and taps arrive. `quon play --moves`, the tests and the benchmarks
// share it.
//
//   right left up down   arrow keys          space backspace   skip and rewind keys
//   key1 .. key4         device keys          escape enter      Escape and Return
//   tap:X,Y              press and release on the centre of cell (X, Y)
//   skip rewind exit     press and release on that button
//   yes no               press and release on that answer of the leave dialog
//   ok                   press and release on the OK of the dialog that is open
//   wait:S               S seconds pass, no input

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "mission/session_recording.hpp"
#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class NinjaController;

struct MoveToken {
    enum class Kind { key, tap, button, wait };
    enum class Button { skip, rewind, exit, yes, no, ok };

    Kind kind = Kind::key;
    engine::Key key = engine::Key::Space;
    std::int32_t x = 0;  // tap: the cell
    std::int32_t y = 0;
    Button button = Button::skip;
    double seconds = 0;  // wait
    std::string text;    // as written
};

// Tokens separated by white space. None, with `error` naming the first bad token, when one is
// not a move.
std::optional<std::vector<MoveToken>> ParseMoveTokens(std::string_view line, std::string& error);

// Where a token's pointer goes on screen: the centre of a cell (on the board or not) or of a
// button; none when the mission has no camera or no such button, or the dialog a button
// belongs to is not open.
std::optional<engine::Vec2> CellScreenPoint(const NinjaController& mission, std::int32_t x, std::int32_t y);
std::optional<engine::Vec2> ButtonScreenPoint(const NinjaController& mission, MoveToken::Button button);

// Pushes the token's input (nothing for a wait) for the engine's next frames.
void FeedToken(engine::InputQueue& queue, double now, const NinjaController& mission, const MoveToken& token);

// The command a token gives applied straight to the rules: a key or a button as the board
// reads it in `state`; none for a wait, which only lets the view's time pass, and for ok, which
// closes a page the rules never see. Escape asks to leave, or answers "no" in the leave dialog;
// Return answers "yes" there, asks to leave on the exit cell, and elsewhere gives an action that
// asks for nothing (on a help page it only closes the page).
std::optional<MissionCommand> CommandForToken(const MissionState& state, const MoveToken& token);

// The token that gives `command` on both paths (a step's arrow key, a skill's device key, the
// buttons by name); none for a command no token gives on its own.
std::optional<std::string> TokenForCommand(const MissionCommand& command);

// Applies each token as a command straight to the state: no scene, no clock. A failed attempt
// is rebuilt at once, where the view shows its failure first. `after` is called after each;
// `taken` with each command applied and each rebuild, in order, as a recording holds them.
void PlayMovesRulesOnly(MissionState& state, const std::vector<MoveToken>& tokens,
                        const std::function<void(const MoveToken&)>& after = {},
                        const std::function<void(const SessionEntry&)>& taken = {});

}  // namespace quon
