/*
 * Keeps the latest screen request on the keeper's object, adding the Navigator there on first use,
 * and leaves the timed load to LeaveFor.
 */
#include "screens/screen_request.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

Navigator& Navigator::Of(engine::Engine& engine) {
    QuonLevelMapper& keeper = QuonLevelMapper::Create(engine);
    if (Navigator* navigator = keeper.object().GetComponent<Navigator>()) return *navigator;
    return keeper.object().AddComponent<Navigator>();
}

void Navigator::Go(engine::Component& owner, engine::SceneObject* shade, ScreenRequest request, double delay) {
    // Copied first, because the move below empties the request. The stored request changes at
    // once, before the delay runs out.
    std::string scene = request.scene;
    request_ = std::move(request);
    screens::LeaveFor(owner, shade, std::move(scene), delay);
}

std::string Navigator::BackScene(const QuonLevelMapper& keeper) const {
    return request_.returnScene.empty() ? QuonLevelMapper::HubScene(keeper.currentCampaign) : request_.returnScene;
}

}  // namespace quon
