#include "engine/templates.hpp"

#include <stdexcept>

#include "engine/engine.hpp"

namespace quon::engine {

void TemplateRegistry::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool TemplateRegistry::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

SceneObject& TemplateRegistry::Instantiate(std::string_view name, SceneObject& parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::out_of_range("unknown template '" + std::string(name) + "'");
    Engine::BuildGuard guard(parent.engine());
    return it->second(parent);
}

SceneObject& TemplateRegistry::Instantiate(std::string_view name, SceneObject& parent, Vec3 position) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::out_of_range("unknown template '" + std::string(name) + "'");
    Engine::BuildGuard guard(parent.engine());
    SceneObject& made = it->second(parent);
    made.SetPosition(position);
    return made;
}

}  // namespace quon::engine
