#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene_object.hpp"

namespace quon {

class Droid;
class EventTable;
class NinjaController;
struct MapDescription;
struct TurnEvent;

// The counters and turn buttons around the board: the alarms, the energy, the four resources,
// rewind with its count, skip, and the failure's message. It builds and owns these widgets and
// follows the mission's state.
class MissionHud {
public:
    explicit MissionHud(NinjaController& mission) : mission_(mission) {}

    // --- Built by Build* (each may be absent in a scene without them) ---
    engine::SceneObject* alarmPanel = nullptr;
    engine::SceneObject* alarmsIcon = nullptr;
    engine::SceneObject* alarmsCount = nullptr;
    engine::SceneObject* resourcePanel = nullptr;
    engine::SceneObject* quonSchemesDisplay = nullptr;
    engine::SceneObject* quonMetalsDisplay = nullptr;
    engine::SceneObject* quonBatteriesDisplay = nullptr;
    engine::SceneObject* quonChipsDisplay = nullptr;
    engine::SceneObject* powerAmount = nullptr;
    engine::SceneObject* rewindButton = nullptr;
    engine::SceneObject* resetDisplay = nullptr;
    engine::SceneObject* skipStep = nullptr;
    engine::SceneObject* killMessage = nullptr;

    // The strip along the top: alarms, energy and resources.
    void BuildCounters(engine::SceneObject& canvas);
    // Rewind and skip in the bottom corners.
    void BuildTurnButtons(engine::SceneObject& canvas);
    void BuildKillMessage(engine::SceneObject& canvas);

    // Its handlers for the counters' and buttons' events, and the counters after every command.
    void Listen(EventTable& on);

    // A tutorial map shows only the panels it asks for.
    void ShowPanelsFor(const MapDescription& map);
    void UpdateAlarmsCount();
    void UpdateRewindButton();
    void UpdatePowerAmount();
    void ShowResourceCounters();
    // The counter a terminal's or a container's loot went to blinks, and takes its icon.
    void ShowLootTaken(const Droid& droid);
    // The counter's own icon flies over the board from the entity to the counter.
    void SendResourceIcon(const Droid& from, engine::SceneObject& counter, std::string_view sprite);

private:
    void ShowRecharge(const TurnEvent& recharged);
    void ShowRewind(bool refused);

    NinjaController& mission_;
};

}  // namespace quon
