#pragma once

#include <string_view>

namespace quon::engine {
class Engine;
class SceneObject;
}  // namespace quon::engine

namespace quon {

inline constexpr std::string_view kMissionScene = "NinjaTest";

// The mission scene: camera, presentation holder, the board's controller and the mission
// screen's counters and buttons.
void BuildMissionScene(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
