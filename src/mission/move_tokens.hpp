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
//   restart showhint     press and release on the restart or the hint button
//   wait:S               S seconds pass, no input
//   hint                 no input: asks for the next move of a best way out (quon play dumps it)

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "mission/session_recording.hpp"
#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"
#include "rules/turn_events.hpp"

namespace quon {

class NinjaController;

struct MoveToken {
    enum class Kind { key, tap, button, wait, hint };
    enum class Button { skip, rewind, exit, yes, no, ok, restart, showhint };

    Kind kind = Kind::key;
    engine::Key key = engine::Key::Space;
    std::int32_t x = 0;  // tap: the cell
    std::int32_t y = 0;
    Button button = Button::skip;
    double seconds = 0;  // wait
    std::string text;    // as written

    // What the board's input read, as the token that gives it.
    static MoveToken OfKey(engine::Key k) { return {Kind::key, k, 0, 0, Button::skip, 0, {}}; }
    static MoveToken OfTap(std::int32_t cx, std::int32_t cy) {
        return {Kind::tap, engine::Key::Space, cx, cy, Button::skip, 0, {}};
    }
    static MoveToken OfButton(Button b) { return {Kind::button, engine::Key::Space, 0, 0, b, 0, {}}; }
};

// The pages the view shows over the board, as the rules' events open them: a note, the droid
// help and device help pages, one after another. While one is up the board reads nothing but
// the Escape, Return or OK that closes it.
struct ShownPages {
    bool note = false;
    bool droidHelp = false;
    std::int32_t deviceHelp = 0;  // the page shown and those waiting behind it

    bool Open() const { return note || droidHelp || deviceHelp > 0; }
    void Opened(const TurnEvents& events);
    // Every page shown closes; the next device help page waiting takes its place.
    void Closed();
};

// What a token means, the one reading of both paths: nothing, the closing of the page shown,
// or a command to the rules.
struct TokenMeaning {
    enum class Kind { nothing, closePage, command };
    Kind kind = Kind::nothing;
    MissionCommand command = {};
};

// The token's meaning in `state`, a page shown over the board or not:
//   a page shown          Escape, Return and OK close it; nothing else is read
//   the leave dialog      Escape and "no" answer no, Return and "yes" yes; nothing else is read
//   a skill waits         a tap chooses its target (beyond the board, a miss); a press on the
//                         skip, rewind or exit button is a miss too; keys keep their meaning
//   otherwise             arrow keys step, Space and the skip button skip, Backspace and the
//                         rewind button rewind, keys 1-4 press the bar, Escape and the exit
//                         button ask to leave (no exit button is shown on a tutorial map but on
//                         the open exit), Return asks to leave on the exit cell, the restart
//                         button restarts (the hint button asks the view, not the rules); a tap on a cell
//                         of the board is a tap; a tap beyond it, Return elsewhere, OK, "yes" and
//                         "no" with no dialog open, and a wait are nothing
TokenMeaning MeaningOf(const MissionState& state, bool pageShown, const MoveToken& token);

// The exit button is shown: on every map but a tutorial, and on the open exit.
bool ExitButtonShown(const MissionState& state);

// Tokens separated by white space. None, with `error` naming the first bad token, when one is
// not a move.
std::optional<std::vector<MoveToken>> ParseMoveTokens(std::string_view line, std::string& error);

// Where a token's pointer goes on screen: the centre of a cell (on the board or not) or of a
// button; none when the mission has no camera or no such button, or the button is not shown
// (a dialog's that is not open, the exit button hidden on a tutorial map).
std::optional<engine::Vec2> CellScreenPoint(const NinjaController& mission, std::int32_t x, std::int32_t y);
std::optional<engine::Vec2> ButtonScreenPoint(const NinjaController& mission, MoveToken::Button button);

// Pushes the token's input (nothing for a wait or a hint) for the engine's next frames.
void FeedToken(engine::InputQueue& queue, double now, const NinjaController& mission, const MoveToken& token);

// The token that gives `command` on both paths (a step's arrow key, a skill's device key, the
// keys that skip, rewind and ask to leave, which mean the same while a skill waits for its
// target, a tap, the leave dialog's answers); none for a command no token gives on its own.
std::optional<std::string> TokenForCommand(const MissionCommand& command);

// The tokens that give `commands` one after another from `state` on both paths, separated by
// spaces: each command's token, and an "ok" for every page the view shows after it.
std::string TokensForCommands(MissionState state, const std::vector<MissionCommand>& commands);

// Applies each token's meaning straight to the state: no scene, no clock; the pages the view
// would show are followed, so a token reads as it would there. A failed attempt is rebuilt at
// once, where the view shows its failure first. `after` is called after each; `taken` with each
// command applied and each rebuild, in order, as a recording holds them.
void PlayMovesRulesOnly(MissionState& state, const std::vector<MoveToken>& tokens,
                        const std::function<void(const MoveToken&)>& after = {},
                        const std::function<void(const SessionEntry&)>& taken = {});

}  // namespace quon
