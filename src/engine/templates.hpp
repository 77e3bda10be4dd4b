#pragma once
// Object templates: named functions that build an object tree under a parent.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace quon::engine {

class SceneObject;

class TemplateRegistry {
public:
    // Builds the tree under `parent` and returns its root.
    using Builder = std::function<SceneObject&(SceneObject& parent)>;

    void Register(std::string name, Builder builder);  // replaces a template of the same name
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Builds template `name` under parent with its root at world position `position`.
    // Awake of the new components runs once the whole tree is built.
    // Throws std::out_of_range naming the template when it is unknown.
    SceneObject& Instantiate(std::string_view name, SceneObject& parent, Vec3 position) const;
    SceneObject& Instantiate(std::string_view name, SceneObject& parent) const;  // keeps the builder's place

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace quon::engine
