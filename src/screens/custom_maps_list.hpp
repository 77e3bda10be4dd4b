#pragma once

// The "Custom maps" list (start menu): the maps of the player's own maps folder, each with its
// title and par, or, for a file the loader refuses, its error, which no press can load. A map
// pressed goes to the briefing as a custom mission (ScreenHandOver::SetCustomMap), whose Back and
// whose mission's end come back here. A map's par is its stored exit run's turns (a solutions
// file beside it) or, without one, the solver's, bounded by the states it may expand so that
// every run gives the same answer; in the window it is searched off the game's thread.

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "progress/custom_maps.hpp"
#include "rules/solver.hpp"
#include "screens/screen_kit.hpp"
#include "screens/scroll_list.hpp"

namespace quon {

// A map's par as the list shows it: "par 12 turns", "no way out without devices" (none is
// assumed without stored runs), "par unknown" (more than the search may expand), or
// "finding par..." while it is searched.
std::string ParText(const std::optional<Solution>& searched, const MapDescription& map);

class CustomMapsList : public screens::ScreenState {
public:
    // What the search of a par may expand (about a second on one core).
    static constexpr std::uint64_t kParStates = 300000;
    static constexpr std::int32_t kParTurns = 200;
    static constexpr const char* kEmptyText =
        "No maps of your own yet.\nBuild one in the map editor (MAP EDITOR in the start menu, or quon edit) "
        "and save it: it is listed here.";

    screens::ScrollList* list = nullptr;
    engine::SceneObject* emptyText = nullptr;
    engine::SceneObject* folderText = nullptr;
    engine::SceneObject* backButton = nullptr;
    engine::SceneObject* shade = nullptr;
    bool portrait = false;

    void Play(std::size_t k);
    void Back();

    // {"folder", "maps": [{"file", "title", "par", "error"}], "notListed", "empty",
    //  "scroll", "shownEntries", "more": {"above", "below"}}
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::SceneObject* par = nullptr;
        std::optional<Solution> searched;  // the solver's answer, for a map with no stored par
    };
    // The maps with no stored par, searched in list order.
    struct ParJob {
        std::vector<std::size_t> rows;
        std::vector<MapDescription> maps;
        std::vector<Solution> answers;
        std::atomic<std::size_t> done{0};
    };

    void BuildRow(std::size_t k);
    void ShowRow(std::size_t k, bool inView);
    void StartParSearch();
    void TakeParAnswers();

    CustomMaps maps_;
    std::vector<Row> rows_;
    std::shared_ptr<ParJob> job_;
    std::size_t taken_ = 0;  // answers of job_ shown
    std::jthread search_;
    bool leaving_ = false;
};

void BuildCustomMapsList(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
