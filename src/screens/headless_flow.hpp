#pragma once

// The whole game headless, as `quon flow` and the flow tests drive it: tokens go through the
// engine's input queue exactly as the window's input does.
//
//   every `quon play` token     (while a mission runs; a key token works on every screen)
//   press:NAME                  press and release on the control NAME shown now (a space in
//                               a name is written _: press:room_2.3)
//   drag:A>B                    press on control A, move to control B, release there
//   key:C                       a letter key (C, H, I, P, S, Y, Z)
//   type:TEXT                   types TEXT into the text field being edited (_ types a space)
//
// Each token is followed by 0.5 s of game time; a scene change it started (a closing shade)
// then runs to the end, and the next scene gets 1 s to set up and open.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input.hpp"
#include "mission/move_tokens.hpp"

namespace quon {

class Game;

struct FlowToken {
    enum class Kind { move, press, drag, key, type };
    Kind kind = Kind::move;
    MoveToken move;          // Kind::move
    std::string control;     // press, drag: the control (drag: where it starts)
    std::string target;      // drag: where it ends; type: the text
    engine::Key key = engine::Key::C;
    std::string text;        // as written
};

// Tokens separated by white space; none, with `error` naming the first bad one.
std::optional<std::vector<FlowToken>> ParseFlowTokens(std::string_view line, std::string& error);

struct FlowTiming {
    static constexpr double kAfterToken = 0.5;
    // After a load, the time a new scene is given to set up, as quon play gives a mission.
    static constexpr double kSceneSetUp = 1.0;
    static constexpr double kSceneChangeLimit = 10;  // a shade closed for longer is a stuck screen
};

// The splash scene a flow starts on, and its first frames.
void StartFlow(Game& game);

// Plays one token: its input, its time and the scene change it started. False, with `error`
// naming the token and listing the controls shown, when it names a control not shown now or
// gives a mission token outside a mission.
bool PlayFlowToken(Game& game, const FlowToken& token, std::string& error);

// {"scene", "controls": [{"name", "enabled"}], "screen" (the scene's own state, or null),
//  "mission" (the `quon play` dump while a mission runs, else null), "keeper"}
nlohmann::ordered_json DumpFlow(Game& game);

// The keeper as `quon play` dumps it, with the device lists and the settings.
nlohmann::ordered_json DumpFlowKeeper(Game& game);

}  // namespace quon
