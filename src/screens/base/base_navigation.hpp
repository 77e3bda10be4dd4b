#pragma once

// Leaving a base screen. The factory, the inventory and the briefing lead to one another and
// keep the place their Back leads to (the hub, or the screen that asked for them).

#include <string>

#include "engine/scene_object.hpp"

namespace quon {
class QuonLevelMapper;
}

namespace quon::base {

enum class BaseScreen { Factory, Inventory };

// A base screen's ways out: Back, the tab to the other base screen, the tutorial's Next.
struct BaseExits {
    engine::SceneObject* back = nullptr;
    engine::SceneObject* other = nullptr;
    engine::SceneObject* tutorialNext = nullptr;
};

// Opens a base screen: the shade lifts, the keeper notes which screen is up (a briefing leaves
// the marks as they were), and in the tutorial its Next stands in for the ways out.
QuonLevelMapper& OpenBase(engine::Component& screen, engine::SceneObject* shade, BaseScreen which, BaseExits exits);

// Where Back leads from the base screen running now.
std::string BackScene(engine::Engine& engine);

// Writes the saved game after the player changed his devices (a craft, an equipment change), so
// closing the game on this screen loses nothing; a failed write is told on `notice`. The tutorial
// writes nothing: until it is passed the next run starts it again.
void SaveDeviceChange(QuonLevelMapper& keeper, engine::SceneObject* notice);

// Closes the shade and loads `scene` after `delay`; another base screen keeps the way back.
void LeaveBase(engine::Component& owner, engine::SceneObject* shade, const std::string& scene, double delay);

}  // namespace quon::base
