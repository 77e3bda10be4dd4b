/*
 * Moves the player between base screens while keeping the scene that Back leads to. That scene
 * travels in the navigator's current request: LeaveBase copies it into the next request when the
 * target is another base screen, and BackScene reads it, falling back on the hub of the current
 * campaign. OpenBase prepares the arriving screen and returns the keeper.
 */
#include "screens/base/base_navigation.hpp"

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/save_notice.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::base {

namespace {

bool IsBaseScene(const std::string& scene) {
    return scene == kFactoryScene || scene == kInventoryScene || scene == kBriefingScene;
}

// The request that brought the player here, when it was for a base screen; an older one
// (from before the hub) says nothing about this visit.
std::string ReturnScene(engine::Engine& engine) {
    const ScreenRequest& request = Navigator::Of(engine).request();
    return IsBaseScene(request.scene) ? request.returnScene : std::string();
}

}  // namespace

std::string BackScene(engine::Engine& engine) {
    const std::string back = ReturnScene(engine);
    return back.empty() ? QuonLevelMapper::HubScene(QuonLevelMapper::Create(engine).currentCampaign) : back;
}

QuonLevelMapper& OpenBase(engine::Component& screen, engine::SceneObject* shade, BaseScreen which, BaseExits exits) {
    screens::OpenShade(shade);
    QuonLevelMapper& keeper = QuonLevelMapper::Create(screen.engine());
    const bool inventory = which == BaseScreen::Inventory;
    if (inventory) {
        keeper.visitInventory = false;
    } else {
        keeper.visitFactory = false;
    }
    // With expectMapToLoad set, both marks stay as they are; otherwise exactly one of them ends up
    // true.
    if (!keeper.expectMapToLoad) {
        keeper.inventoryLoaded = inventory;
        keeper.factoryLoaded = !inventory;
    }
    engine::SetActive(exits.back, !keeper.tutorialActive);
    engine::SetActive(exits.other, !keeper.tutorialActive);
    engine::SetActive(exits.tutorialNext, keeper.tutorialActive);
    return keeper;
}

void SaveDeviceChange(QuonLevelMapper& keeper, engine::SceneObject* notice) {
    if (keeper.tutorialActive) return;
    TellSaveResult(keeper.SaveProgress(), notice);
}

void LeaveBase(engine::Component& owner, engine::SceneObject* shade, const std::string& scene, double delay) {
    engine::Engine& engine = owner.engine();
    // If the factory was opened with return scene A, it leaves for the inventory with A again, so
    // Back there still leads to A; a target outside the base gets an empty one.
    std::string back = IsBaseScene(scene) ? ReturnScene(engine) : std::string();
    Navigator::Of(engine).Go(owner, shade, ScreenRequest{scene, std::move(back)}, delay);
}

}  // namespace quon::base
