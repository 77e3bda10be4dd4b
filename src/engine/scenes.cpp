#include "engine/scenes.hpp"

namespace quon::engine {

void SceneManager::LoadScene(std::string_view name) {
    Get(name);  // an unknown name throws now, where the caller asked
    pending_ = std::string(name);
}

}  // namespace quon::engine
