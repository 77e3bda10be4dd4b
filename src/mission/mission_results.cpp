/*
 * Turns the end state of a run into three lines of text and a record mark, and shows them on a
 * panel laid over the mission's canvas. BuildMissionResults must run first: it creates the hidden
 * panel and hands its labels to the component that Show fills in. Show takes the run from the
 * mission state, the offered resources from the level mapper and the earlier record from the data
 * folder. A better turn count is written back before the panel opens, and a failed write costs the
 * record but not the display.
 */
#include "mission/mission_results.hpp"

#include <iostream>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/canvas_pieces.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/best_turns.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

using engine::RectTransform;
using engine::SceneObject;

constexpr float kTitleFont = 48;
constexpr float kLineFont = 30;

// Each row hangs from the panel's top edge by its own top edge, so y runs downward as a negative
// number. The lowest row at -330 is 56 high and ends at -386, inside the panel's 420.
SceneObject& Line(SceneObject& parent, std::string name, float y, float size) {
    return CanvasLabel(parent, std::move(name), RectTransform::At({0.5f, 1}, {600, 56}, {0, y}, {0.5f, 1}), size);
}

std::string Of(std::int32_t got, std::int32_t offered, const char* what) {
    return std::to_string(got) + "/" + std::to_string(offered) + " " + what;
}

}  // namespace

void MissionResults::Show(const MissionState& state) {
    const MapDescription& map = state.setup->map;
    const NinjaValues& nv = state.ninjaValues;
    const std::int32_t turns = state.stepStorage.steps;
    const QuonLevelMapper* keeper = controller != nullptr ? controller->levelMapper : nullptr;
    // With no controller or keeper the offered amounts stay at their defaults, and the run is
    // still treated as a campaign one.
    const MapResources offered = keeper != nullptr ? keeper->GetMapResources() : MapResources{};
    // The best turns are kept by map name, and a player's own map may share a campaign map's:
    // its run is set against its par alone.
    const bool custom = keeper != nullptr && keeper->customMission.has_value();
    std::string problem;
    BestTurns best = custom ? BestTurns{} : BestTurns::Read(engine().dataFolder(), problem);
    // Taken before Offer gets this run's turns, so the line below compares the run with the
    // earlier best and not with itself.
    const std::optional<std::int32_t> before = best.Of(map.name);
    RunResults results;
    // On a custom map the && stops before Offer, so newBest stays false and the file is not
    // written.
    results.newBest = !custom && best.Offer(map.name, turns);
    if (results.newBest) {
        if (const engine::IoResult written = best.Write(engine().dataFolder()); !written) {
            problem = written.error;
        }
    }
    if (!problem.empty()) {
        std::cerr << "quon: " << problem << '\n';  // the run's results stand; only the record is lost
    }
    results.haul = "Haul: " + Of(nv.QuonSchemes, offered.schemes, "schemes") + ", " +
                   Of(nv.QuonMetals, offered.metals, "metals") + ", " + Of(nv.QuonBatteries, offered.batteries, "batteries") +
                   ", " + Of(nv.QuonChips, offered.chips, "chips");
    const StoredRun* bestRun = map.BestRun();
    results.alarms = "Alarms: " + std::to_string(nv.alarms) +
                     (bestRun != nullptr ? " (best run " + std::to_string(bestRun->alarms) + ")" : "");
    // Par and the earlier best are each optional and joined by a comma when both exist. With 18
    // turns, par 14 and a best of 18 the line reads "Turns: 18 (par 14, your best 18)"; with
    // neither it is just "Turns: 18".
    std::string against;
    if (const std::optional<std::int32_t> par = map.Par()) against += "par " + std::to_string(*par);
    if (before) against += (against.empty() ? "" : ", ") + std::string("your best ") + std::to_string(*before);
    results.turns = "Turns: " + std::to_string(turns) + (against.empty() ? "" : " (" + against + ")");

    engine::SetText(haulLine, results.haul);
    engine::SetText(alarmsLine, results.alarms);
    engine::SetText(turnsLine, results.turns);
    engine::SetActive(newBestMark, results.newBest);
    engine::SetActive(panel, true);
    // Moved last, because the labels above are still filled from these strings.
    shown_ = std::move(results);
}

MissionResults& BuildMissionResults(SceneObject& canvas, NinjaController& controller) {
    // The component sits on the controller's object and not on the panel, so hiding the panel
    // leaves it reachable and active.
    auto& results = controller.object().AddComponent<MissionResults>();
    results.controller = &controller;
    SceneObject& panel = CanvasPanel(canvas, "ResultsPanel", RectTransform::At({0.5f, 0.5f}, {660, 420}));
    engine::SetText(&Line(panel, "title", -30, kTitleFont), "MISSION COMPLETE");
    results.haulLine = &Line(panel, "haul", -120, kLineFont);
    results.alarmsLine = &Line(panel, "alarms", -190, kLineFont);
    results.turnsLine = &Line(panel, "turns", -260, kLineFont);
    SceneObject& mark = Line(panel, "newBest", -330, kLineFont + 6);
    engine::SetText(&mark, "NEW BEST");
    mark.text->color = kCanvasGold;
    results.newBestMark = &mark;
    results.panel = &panel;
    panel.SetActive(false);
    return results;
}

}  // namespace quon
