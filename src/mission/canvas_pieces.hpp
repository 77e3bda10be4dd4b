#pragma once

// Pieces of the mission's canvas that its added panels share: a panel and a label.

#include <string>

#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon {

engine::SceneObject& CanvasPanel(engine::SceneObject& parent, std::string name, engine::RectTransform rect);
engine::SceneObject& CanvasLabel(engine::SceneObject& parent, std::string name, engine::RectTransform rect, float size,
                                 engine::TextAlign align = engine::TextAlign::Center);

}  // namespace quon
