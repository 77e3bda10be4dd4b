// The hidden container: a terminal behind a wall. Stepping onto it does nothing; the search
// skill finds it and the reveal skill marks the cells around it.

#include <array>
#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "rules/kinds/containers.hpp"
#include "rules/kinds/kinds.hpp"

namespace quon::kinds {

namespace {

constexpr std::int32_t kWindowCells = 9;

// Offset of the 3 x 3 window's centre from the container along one axis. At the board's
// edges the window stays on the board; boards under 4 cells may still let it reach past.
std::int32_t WindowShift(engine::Random& random, std::int32_t pos, std::int32_t len) {
    if (pos == 0) return 1;
    if (pos == 1) return random.Range(0, 2);
    if (pos == len - 1) return -1;
    if (pos == len - 2) return random.Range(-1, 1);
    return random.Range(-1, 2);
}

bool Search(EntityTurn& turn, std::int32_t x, std::int32_t y) {
    DroidValues& v = turn.self.values;
    if (x != v.XPos || y != v.YPos || !v.isActive) {
        return false;
    }
    v.isActive = false;
    v.revealed = true;
    turn.Emit(TurnEvent::Kind::switchedOff);
    UnblockLinkedDoor(turn);
    containers::GiveLoot(turn, containers::Reached::searching);
    return true;
}

// Marks exactly `tiles` cells of a 3 x 3 window holding the container, its own cell among
// them, once per mission. Cells of the window off the board are never marked.
void Reveal(EntityTurn& turn, std::int32_t x, std::int32_t y, std::int32_t tiles, std::int32_t radius) {
    const DroidValues& v = turn.self.values;
    KindFields& k = turn.self.kind;
    if (!v.isActive || std::abs(v.XPos - x) > radius || std::abs(v.YPos - y) > radius || k.hints != 0) {
        return;
    }
    MissionState& state = turn.state;
    std::int32_t cx = v.XPos;
    std::int32_t cy = v.YPos;
    if (tiles > 1) {
        cx += WindowShift(state.random, v.XPos, state.xLen);
        cy += WindowShift(state.random, v.YPos, state.yLen);
    }
    k.hintX = static_cast<std::int16_t>(cx);
    k.hintY = static_cast<std::int16_t>(cy);
    const auto bit = [cx, cy](std::int32_t px, std::int32_t py) { return (py - cy + 1) * 3 + (px - cx + 1); };
    const std::int32_t own = bit(v.XPos, v.YPos);
    std::array<std::int32_t, kWindowCells> others{};
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < kWindowCells; ++i) {
        const std::int32_t px = cx - 1 + i % 3;
        const std::int32_t py = cy - 1 + i / 3;
        if (i != own && px >= 0 && py >= 0 && px < state.xLen && py < state.yLen) {
            others[static_cast<std::size_t>(count++)] = i;
        }
    }
    // tiles - 1 of the others, drawn at random.
    auto hints = static_cast<std::uint16_t>(1u << own);
    for (std::int32_t kept = 0; kept < tiles - 1 && kept < count; ++kept) {
        const std::int32_t pick = state.random.Range(kept, count);
        std::swap(others[static_cast<std::size_t>(kept)], others[static_cast<std::size_t>(pick)]);
        hints = static_cast<std::uint16_t>(hints | 1u << others[static_cast<std::size_t>(kept)]);
    }
    k.hints = hints;
    turn.Emit(TurnEvent::Kind::hintsPlaced);
}

void Refresh(EntityTurn& turn, bool) { containers::TakeBackLoot(turn); }

void Dump(const MissionState& state, const EntityState& entity, nlohmann::ordered_json& out) {
    containers::DumpUsed(state, entity, out);
    out["revealed"] = entity.values.revealed;
    nlohmann::ordered_json hinted = nlohmann::ordered_json::array();
    const KindFields& k = entity.kind;
    for (std::int32_t py = k.hintY - 1; py <= k.hintY + 1; ++py) {
        for (std::int32_t px = k.hintX - 1; px <= k.hintX + 1; ++px) {
            if (k.Hinted(px, py)) {
                hinted.push_back({px, py});
            }
        }
    }
    out["hinted"] = std::move(hinted);
}

}  // namespace

KindRules SecretCard() {
    KindRules rules;
    rules.RefreshAfterRewind = Refresh;
    rules.DumpFields = Dump;
    rules.Search = Search;
    rules.Reveal = Reveal;
    return rules;
}

}  // namespace quon::kinds
