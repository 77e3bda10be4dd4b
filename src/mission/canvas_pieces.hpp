#pragma once

// Pieces of the mission's canvas that its panels share: a widget, a panel and a label.

#include <functional>
#include <string>

#include "engine/geometry.hpp"
#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon {

inline constexpr const char* kCanvasPanelSprite = "panel";
inline constexpr float kCanvasCounterFont = 32;  // counters, answers and page titles
inline constexpr engine::Color kCanvasGold{1.0f, 0.82f, 0.24f, 1};  // the hint and a new best

// Icons and buttons keep their shape; panels stretch to their rect.
engine::SceneObject& CanvasWidget(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                  std::string sprite = {});
engine::SceneObject& CanvasPanel(engine::SceneObject& parent, std::string name, engine::RectTransform rect);
engine::SceneObject& CanvasText(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                std::string text, float size, engine::TextAlign align = engine::TextAlign::Left);
engine::SceneObject& CanvasLabel(engine::SceneObject& parent, std::string name, engine::RectTransform rect, float size,
                                 engine::TextAlign align = engine::TextAlign::Center);
// A panel over the whole canvas that dims the board and takes the pointer: a dialog's ground.
engine::SceneObject& CanvasDimmer(engine::SceneObject& canvas, std::string name);
// A panel with its word, pressed with the pointer: a dialog's answer.
engine::SceneObject& CanvasAnswer(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                  const char* word, std::function<void()> pressed);

}  // namespace quon
