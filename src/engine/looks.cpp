/*
 * Records the last played state and counts plays per name, so playing the same state again
 * restarts its time and still shows in the counts.
 */
#include "engine/looks.hpp"

namespace quon::engine {

void AnimationLook::Play(std::string_view name) {
    state = std::string(name);
    stateTime = 0;
    ++totalPlays;
    auto it = plays_.find(name);
    if (it == plays_.end()) plays_.emplace(std::string(name), 1);
    else ++it->second;
}

int AnimationLook::PlayCount(std::string_view name) const {
    auto it = plays_.find(name);
    return it == plays_.end() ? 0 : it->second;
}

}  // namespace quon::engine
