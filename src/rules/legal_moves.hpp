#pragma once

// Every command a player can give in one turn from a state, as the rules take it: the search,
// the hint and (later) the view's move markers ask here, never guess.

#include <vector>

#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"

namespace quon {

// In order: the leave dialog's answers while it is open (and nothing else); else the straight
// steps onto the board that no closed door holds (none while a skill waits for a target), the
// diagonal taps the state allows, the taps on each target the waiting skill accepts, a skip,
// each button with the energy to press it, and the leave request on the open exit. Nothing
// once the attempt has failed or the mission is left. Rewinds are not moves. A command here
// may still be refused in part (a freeze on a droid out of its rows), as the rules decide.
void LegalMoves(const MissionState& state, std::vector<MissionCommand>& out);
std::vector<MissionCommand> LegalMoves(const MissionState& state);

}  // namespace quon
