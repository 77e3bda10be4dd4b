/*
 * Builds a template's object tree by running its registered builder inside an engine BuildGuard.
 */
#include "engine/templates.hpp"

#include "engine/engine.hpp"

namespace quon::engine {

SceneObject& TemplateRegistry::Instantiate(std::string_view name, SceneObject& parent) const {
    const Builder& builder = Get(name);
    Engine::BuildGuard guard(parent.engine());
    return builder(parent);
}

SceneObject& TemplateRegistry::Instantiate(std::string_view name, SceneObject& parent, Vec3 position) const {
    Engine::BuildGuard guard(parent.engine());  // Awake sees the object where it is put
    // The inner guard closes within this call; the outer one stays open until the position is set.
    SceneObject& made = Instantiate(name, parent);
    made.SetPosition(position);
    return made;
}

}  // namespace quon::engine
