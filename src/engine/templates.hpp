#pragma once
// Object templates: named functions that build an object tree under a parent.
#include <functional>
#include <string_view>

#include "engine/builder_registry.hpp"
#include "engine/geometry.hpp"

namespace quon::engine {

class SceneObject;

// Builds the tree under `parent` and returns its root.
using TemplateBuilder = std::function<SceneObject&(SceneObject& parent)>;

class TemplateRegistry : public BuilderRegistry<TemplateBuilder> {
public:
    TemplateRegistry() : BuilderRegistry("template") {}

    // Builds template `name` under parent with its root at world position `position`.
    // Awake of the new components runs once the whole tree is built.
    // Throws std::out_of_range naming the template when it is unknown.
    SceneObject& Instantiate(std::string_view name, SceneObject& parent, Vec3 position) const;
    SceneObject& Instantiate(std::string_view name, SceneObject& parent) const;  // keeps the builder's place
};

}  // namespace quon::engine
