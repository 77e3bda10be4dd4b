#pragma once

// The hand-over between menu screens. The keeper keeps the flags the saved game and the game's
// rules read (mapL, expectMapToLoad, inventoryLoaded, factoryLoaded, campaignToLoad); what only
// the next screen needs travels in its request.

#include <string>

#include "engine/scene_object.hpp"

namespace quon {

class QuonLevelMapper;

struct ScreenRequest {
    std::string scene;        // the scene asked for
    std::string returnScene;  // where its Back leads; empty: the current campaign's hub
};

// Lives on the keeper's object, so a request survives the load it asks for.
class Navigator : public engine::Component {
public:
    static Navigator& Of(engine::Engine& engine);

    // Closes the shade and loads the request's scene after `delay` scaled seconds, as the
    // owner's sequence; the next screen reads the request.
    void Go(engine::Component& owner, engine::SceneObject* shade, ScreenRequest request, double delay);
    const ScreenRequest& request() const { return request_; }
    // The scene a Back of the requested screen leads to.
    std::string BackScene(const QuonLevelMapper& keeper) const;

private:
    ScreenRequest request_;
};

}  // namespace quon
