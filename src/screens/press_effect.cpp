/*
 * Instantiates the named effect template under the target at its position, scaling it only when it
 * has no rect.
 */
#include "screens/press_effect.hpp"

#include "engine/engine.hpp"

namespace quon::screens {

engine::SceneObject* PressEffect(engine::SceneObject& target, const std::string& effect, float scale,
                                 float duration) {
    engine::Engine& engine = target.engine();
    if (!engine.templates().Has(effect)) return nullptr;
    engine::SceneObject& flash = engine.templates().Instantiate(effect, target, target.position());
    if (!flash.rect) flash.SetLocalScale({scale, scale, 1});
    // The pointer returned below is good only until this removal.
    flash.Destroy(duration);
    return &flash;
}

}  // namespace quon::screens
