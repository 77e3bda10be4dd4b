#pragma once

// One accepted player action, as the rules take it. The view turns keys, taps and buttons
// into these; a recording is a list of them; the solver and tests make them directly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/move_dir.hpp"

namespace quon {

struct MissionCommand {
    enum class Kind : std::uint8_t {
        none,    // accepted, but asks for nothing (a tap off the board, an unused key)
        step,    // an arrow key: right, left, up or down
        tap,     // a tap on cell (x, y)
        skip,
        rewind,
        leave,   // the exit button or Escape
        yes,     // the leave dialog's answers
        no,
        skill,   // a bar entry pressed: keys 1-4 are entries 0-3, taps reach any button
        restart, // the attempt given up: it fails, and the board is rebuilt from its start
    };

    Kind kind = Kind::none;
    MoveDir dir = MoveDir::none;
    std::int32_t x = 0;
    std::int32_t y = 0;

    static MissionCommand None() { return {}; }
    static MissionCommand Step(MoveDir d) { return {Kind::step, d, 0, 0}; }
    static MissionCommand Tap(std::int32_t cx, std::int32_t cy) { return {Kind::tap, MoveDir::none, cx, cy}; }
    static MissionCommand Skip() { return {Kind::skip, MoveDir::none, 0, 0}; }
    static MissionCommand Rewind() { return {Kind::rewind, MoveDir::none, 0, 0}; }
    static MissionCommand Leave() { return {Kind::leave, MoveDir::none, 0, 0}; }
    static MissionCommand Yes() { return {Kind::yes, MoveDir::none, 0, 0}; }
    static MissionCommand No() { return {Kind::no, MoveDir::none, 0, 0}; }
    // Entry `slot` of the bar, from 0.
    static MissionCommand Skill(std::int32_t slot) { return {Kind::skill, MoveDir::none, slot, 0}; }
    static MissionCommand Restart() { return {Kind::restart, MoveDir::none, 0, 0}; }

    bool operator==(const MissionCommand&) const = default;
};

// "none", "right", "left", "up", "down", "tap:X,Y", "skip", "rewind", "leave", "yes", "no",
// "restart", and "skill:N" for bar entry N counted from 1 (as the keys count).
std::string CommandText(const MissionCommand& command);
std::optional<MissionCommand> ParseCommand(std::string_view text);

}  // namespace quon
