/*
 * Keeps a table of named flashes and plays them over widgets. Registration turns each table row
 * into a builder stored in the engine's template registry; a press then looks the name up, builds
 * a copy on the target and schedules its removal. Registration has to come first, since an unknown
 * name yields no effect.
 */
#include "screens/press_effect.hpp"

#include "engine/engine.hpp"

namespace quon::screens {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

// Over the whole widget (a glow on its edges), or a picture of `side` canvas units at its middle.
struct Flash {
    const char* sprite;
    Color tint;
    const char* state;
    float side = 0;  // 0: stretched over the widget
};

// The closure owns copies of the name and the flash, because the table it is built from is gone
// when the registering function returns. The raw pointers inside the flash stay valid as they
// point to string literals.
engine::TemplateRegistry::Builder Builder(std::string name, Flash flash) {
    return [name = std::move(name), flash](SceneObject& parent) -> SceneObject& {
        SceneObject& effect = parent.AddChild(name);
        effect.rect = flash.side > 0 ? RectTransform::At({0.5f, 0.5f}, {flash.side, flash.side}) : RectTransform::Stretch();
        engine::SpriteLook look;
        look.name = flash.sprite;
        look.tint = flash.tint;
        look.preserveAspect = flash.side > 0;
        effect.sprite = look;
        effect.animation.emplace();
        effect.animation->Play(flash.state);
        return effect;
    };
}

}  // namespace

// Rows that leave out the last number get side 0 and stretch over the widget. The refused and
// danger flashes share sprite and tint and differ only in the animation state.
void RegisterPressEffects(engine::TemplateRegistry& templates) {
    const struct {
        const char* name;
        Flash flash;
    } effects[] = {
        {kPressBlueButton, {"press_glow", Color::FromHex("#7ff0ff"), "pressFlash"}},
        {kPressRedButton, {"press_glow", Color::FromHex("#ffe27a"), "pressFlash"}},
        {kPressBlueArrow, {"press_back", Color::White(), "pressBack", 90}},
        {kPressYellowArrow, {"press_levelup", Color::White(), "pressLevelUp", 120}},
        {kBurstBlueDots, {"press_burst", Color::White(), "pressBurst", 220}},
        {kDropWhiteIcon, {"press_glow", Color::White(), "pressFlash"}},
        {kRefusedPress, {"press_glow", Color::FromHex("#ff4d6a"), "pressRefuse"}},
        {kPressDangerButton, {"press_glow", Color::FromHex("#ff4d6a"), "pressFlash"}},
    };
    for (const auto& [name, flash] : effects) templates.Register(name, Builder(name, flash));
}

// Callers must accept null. The pointer returned is good only until `duration` runs out, so it
// should not be kept.
SceneObject* PressEffect(SceneObject& target, const std::string& effect, float scale, float duration) {
    engine::Engine& engine = target.engine();
    if (!engine.templates().Has(effect)) return nullptr;
    SceneObject& flash = engine.templates().Instantiate(effect, target, target.position());
    if (!flash.rect) flash.SetLocalScale({scale, scale, 1});
    flash.Destroy(duration);
    return &flash;
}

}  // namespace quon::screens
