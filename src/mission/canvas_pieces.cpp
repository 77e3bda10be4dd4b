#include "mission/canvas_pieces.hpp"

#include <utility>

namespace quon {

engine::SceneObject& CanvasPanel(engine::SceneObject& parent, std::string name, engine::RectTransform rect) {
    engine::SceneObject& panel = parent.AddChild(std::move(name));
    panel.rect = rect;
    engine::SpriteLook look;
    look.name = "panel";
    panel.sprite = look;
    return panel;
}

engine::SceneObject& CanvasLabel(engine::SceneObject& parent, std::string name, engine::RectTransform rect, float size,
                                 engine::TextAlign align) {
    engine::SceneObject& label = parent.AddChild(std::move(name));
    label.rect = rect;
    engine::TextLook look;
    look.fontSize = size;
    look.align = align;
    label.text = look;
    return label;
}

}  // namespace quon
