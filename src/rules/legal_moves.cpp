/*
 * Lists the commands open to the player by testing the state, without applying any of them. A
 * finished attempt gives an empty list and an open leave dialog only its two answers. Otherwise
 * steps, or target taps while a skill waits, come first, followed by the skip, the affordable
 * buttons and the leave request. Doors, enemies, mines and blocked cells are looked up through the
 * mission rules, so a change to what a step or tap accepts there has to be matched here.
 */
#include "rules/legal_moves.hpp"

#include <algorithm>
#include <cstdlib>

#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skill_table.hpp"

namespace quon {

namespace {

bool OnBoard(const MissionState& state, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < state.xLen && y < state.yLen;
}

// Droids do not stop a step: a cell one stands on is still listed, even if entering it ends the
// attempt.
bool Walkable(const MissionState& state, std::int32_t x, std::int32_t y) {
    return OnBoard(state, x, y) && !rules::DoorBlocks(state, x, y);
}

void AddSteps(const MissionState& state, std::vector<MissionCommand>& out) {
    constexpr struct {
        MoveDir dir;
        std::int32_t dx, dy;
    } kSteps[] = {{MoveDir::right, 1, 0}, {MoveDir::left, -1, 0}, {MoveDir::up, 0, -1}, {MoveDir::down, 0, 1}};
    for (const auto& step : kSteps) {
        if (Walkable(state, state.heroX + step.dx, state.heroY + step.dy)) {
            out.push_back(MissionCommand::Step(step.dir));
        }
    }
    if (!state.ninjaValues.diagonalStepActive) {
        return;
    }
    // Diagonals go out as taps because a step command is taken only in the four straight
    // directions.
    for (const std::int32_t dy : {-1, 1}) {
        for (const std::int32_t dx : {-1, 1}) {
            if (Walkable(state, state.heroX + dx, state.heroY + dy)) {
                out.push_back(MissionCommand::Tap(state.heroX + dx, state.heroY + dy));
            }
        }
    }
}

// The cells a tap may choose for the waiting skill, by what it targets.
void AddTargets(const MissionState& state, std::vector<MissionCommand>& out) {
    const auto tapOnce = [&out](std::int32_t x, std::int32_t y) {
        const MissionCommand tap = MissionCommand::Tap(x, y);
        if (std::find(out.begin(), out.end(), tap) == out.end()) {
            out.push_back(tap);
        }
    };
    switch (SkillOf(state.target_mode).target) {
        case SkillTarget::none: return;
        case SkillTarget::droid:
            for (const EntityState& e : state.entities) {
                // The lookup returns the first active entity on the cell, so one that cannot be
                // frozen hides a freezable one listed after it.
                const EntityState* first = rules::FindEnemyOnTile(state, e.values.XPos, e.values.YPos);
                if (first == &e && KindOf(e).canBeFrozen) {
                    tapOnce(e.values.XPos, e.values.YPos);
                }
            }
            return;
        case SkillTarget::mine:
            for (const EntityState& e : state.entities) {
                if (rules::FindMineOnTile(state, e.values.XPos, e.values.YPos) == &e) {
                    tapOnce(e.values.XPos, e.values.YPos);
                }
            }
            return;
        case SkillTarget::cell: {
            const std::int32_t r = state.targetReach;
            // The reach is a square clipped to the board: with the hero at x = 1, a reach of 2 and
            // 8 columns, x runs from 0 to 3.
            for (std::int32_t y = std::max(0, state.heroY - r); y <= std::min(state.yLen - 1, state.heroY + r); ++y) {
                for (std::int32_t x = std::max(0, state.heroX - r); x <= std::min(state.xLen - 1, state.heroX + r);
                     ++x) {
                    // Unlike the step test, this one asks whether a blocking entity is active, not
                    // whether it was unblocked.
                    if ((x != state.heroX || y != state.heroY) && rules::FindBlockedTile(state, x, y) == nullptr) {
                        out.push_back(MissionCommand::Tap(x, y));
                    }
                }
            }
            return;
        }
    }
}

}  // namespace

void LegalMoves(const MissionState& state, std::vector<MissionCommand>& out) {
    // Emptied first, so a caller can reuse one vector from state to state.
    out.clear();
    if (state.failed || state.left) {
        return;
    }
    if (state.leaveDialog) {
        out.push_back(MissionCommand::Yes());
        out.push_back(MissionCommand::No());
        return;
    }
    if (state.target_mode == SkillType::none) {
        AddSteps(state, out);
    } else {
        AddTargets(state, out);
    }
    out.push_back(MissionCommand::Skip());
    const std::vector<SkillBarEntry>& access = state.setup->skillBar.access;
    for (std::size_t slot = 0; slot < access.size(); ++slot) {
        // A cost equal to the energy left passes: with 3 left, a cost of 3 is listed and 4 is not.
        // The slot counts every bar entry, so skipped ones leave gaps.
        if (access[slot].IsButton() && access[slot].primary->consumption <= state.ninjaValues.powerToUse) {
            out.push_back(MissionCommand::Skill(static_cast<std::int32_t>(slot)));
        }
    }
    if (rules::AtOpenExit(state)) {
        out.push_back(MissionCommand::Leave());
    }
}

std::vector<MissionCommand> LegalMoves(const MissionState& state) {
    std::vector<MissionCommand> out;
    LegalMoves(state, out);
    return out;
}

}  // namespace quon
