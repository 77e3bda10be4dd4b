#pragma once

#include "engine/engine.hpp"
#include "engine/scene_object.hpp"
#include "content/hub_description.hpp"

namespace quon {

// A hub scene ("cmp01".."cmp07") from its description, which must outlive the scene: the
// canvas, the hub (cmpBhv) with the looks of its rooms, decoration rows and general display,
// the message box, the tutorial question, the options panel and the shade.
void BuildHubScene(engine::Engine& engine, engine::SceneObject& root, const HubDescription& hub);

}  // namespace quon
