#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class EventTable;
class NinjaController;
struct NinjaSkillLauncher;
struct TurnEvent;

// The skill bar under the board: the entries the mission's bar gives, drawn on the device
// panel (buttons with their cost, device images, empty slots), and a press shown on its
// button and on the energy counter.
class SkillBarView {
public:
    explicit SkillBarView(NinjaController& mission) : mission_(mission) {}

    engine::SceneObject* devicePanel = nullptr;            // built by Build
    std::vector<engine::SceneObject*> SkillButtons;        // device buttons, hit-tested
    std::vector<engine::SceneObject*> accessSkillButtons;  // the entries of keys 1-4
    std::vector<engine::SceneObject*> emptyButtons;
    std::vector<engine::SceneObject*> skillCosts;  // the cost labels on the buttons

    // The panel in the bottom strip between the turn buttons, off the board.
    void Build(engine::SceneObject& canvas);
    void Listen(EventTable& on);
    // The bar drawn afresh from the mission's; a tutorial map has none.
    void InitDevices();
    // The launcher of a bar button, or null for anything else.
    const NinjaSkillLauncher* LauncherOf(const engine::SceneObject* control) const;
    // The entry of a bar button, or -1 for anything else.
    std::int32_t EntryOf(const engine::SceneObject* control) const;

private:
    void ShowSkillPressed(const TurnEvent& pressed);
    engine::Sequence PressButtonAnimation(engine::SceneObject* button, bool enoughPower);

    NinjaController& mission_;
};

}  // namespace quon
