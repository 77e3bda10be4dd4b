#pragma once

// Every skill type's view row: its looks, what its events play on the board and the mission
// dump's keys for its lasting state. A skill's rules row (rules/skill_table.hpp) says what it does; this
// says how the mission screen shows it. Each SkillType has one row, in skill_views.cpp; nothing
// else in the mission view asks what type a skill is.

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

#include "content/devices/ninja_device.hpp"
#include "engine/templates.hpp"

namespace quon {

class BoardView;
class EventTable;
class NinjaController;

struct SkillView {
    SkillType type = SkillType::none;
    // Registers the templates of its own looks (effects, marks); null: it has none.
    void (*RegisterLooks)(engine::TemplateRegistry&) = nullptr;
    // Gives the handlers of what its own events play (on the board, the hero's displays); null:
    // nothing of its own.
    void (*Listen)(EventTable&, NinjaController&, BoardView&) = nullptr;
    // The mission dump's keys that show its lasting state (each a key of kMissionDumpKeys,
    // where it keeps its place); the rules' dump writes those the state holds.
    std::span<const std::string_view> dumpKeys = {};
    // Writes its keys the view holds (the compass needle) over their null in the mission dump.
    void (*Dump)(const NinjaController&, nlohmann::ordered_json&) = nullptr;
};

// The row of a type; every SkillType has one.
const SkillView& SkillViewOf(SkillType type);
// Every row, in SkillType order.
std::span<const SkillView> SkillViews();

// Every skill's looks.
void RegisterSkillLooks(engine::TemplateRegistry& templates);
// Every skill's handlers, given with the board's own.
void ListenSkillLooks(EventTable& on, NinjaController& mission, BoardView& board);
// Every skill's view keys into `dump` (a mission dump).
void DumpSkillViews(const NinjaController& controller, nlohmann::ordered_json& dump);

}  // namespace quon
