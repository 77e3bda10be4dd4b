/*
 * Builds the canvas's shared objects as children of a given parent, each function resting on a
 * simpler one. A widget sets the rect and, if named, the sprite; a panel fixes that sprite; text,
 * dimmers and answers add their own looks or behaviour on top. Each call hands back the new child
 * by reference, so a caller can go on adjusting it.
 */
#include "mission/canvas_pieces.hpp"

#include "engine/canvas.hpp"

#include <utility>

namespace quon {

engine::SceneObject& CanvasWidget(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                  std::string sprite) {
    engine::SceneObject& w = parent.AddChild(std::move(name));
    w.rect = rect;
    // An empty name leaves the sprite unset, which is how CanvasText gets words without a picture.
    if (!sprite.empty()) {
        engine::SpriteLook look;
        // Compared before the name is moved from on the next line.
        look.preserveAspect = sprite != kCanvasPanelSprite;
        look.name = std::move(sprite);
        w.sprite = look;
    }
    return w;
}

engine::SceneObject& CanvasPanel(engine::SceneObject& parent, std::string name, engine::RectTransform rect) {
    return CanvasWidget(parent, std::move(name), rect, kCanvasPanelSprite);
}

engine::SceneObject& CanvasText(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                std::string text, float size, engine::TextAlign align) {
    engine::SceneObject& label = CanvasWidget(parent, std::move(name), rect);
    engine::TextLook look;
    look.text = std::move(text);
    look.fontSize = size;
    look.align = align;
    label.text = look;
    return label;
}

engine::SceneObject& CanvasLabel(engine::SceneObject& parent, std::string name, engine::RectTransform rect, float size,
                                 engine::TextAlign align) {
    return CanvasText(parent, std::move(name), rect, {}, size, align);
}

engine::SceneObject& CanvasDimmer(engine::SceneObject& canvas, std::string name) {
    constexpr engine::Color kDimmer{0.02f, 0.03f, 0.06f, 0.82f};
    engine::SceneObject& dimmer = CanvasPanel(canvas, std::move(name), engine::RectTransform::Stretch());
    // Both dereferences hold because CanvasPanel passes a non-empty sprite name and CanvasWidget
    // sets the rect.
    dimmer.sprite->tint = kDimmer;
    dimmer.rect->raycastTarget = true;
    return dimmer;
}

engine::SceneObject& CanvasAnswer(engine::SceneObject& parent, std::string name, engine::RectTransform rect,
                                  const char* word, std::function<void()> pressed) {
    engine::SceneObject& answer = CanvasPanel(parent, std::move(name), rect);
    // The word becomes a std::string here, so it must not be null.
    CanvasText(answer, "label", engine::RectTransform::Stretch(), word, kCanvasCounterFont, engine::TextAlign::Center);
    answer.AddComponent<engine::Button>().onClick.AddListener(std::move(pressed));
    return answer;
}

}  // namespace quon
