#include "engine/scenes.hpp"

#include <stdexcept>

namespace quon::engine {

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) throw std::out_of_range("unknown scene '" + std::string(name) + "'");
    pending_ = std::string(name);
}

}  // namespace quon::engine
