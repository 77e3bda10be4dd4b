#include "progress/screen_hand_over.hpp"

#include <utility>

namespace quon {

void ScreenHandOver::SetCustomMap(MapDescription map, std::string returnScene) {
    // Outside the tutorial a map marked as one would play without the equipped devices and
    // could not be aborted: it plays as a plain map.
    map.isTutorial = false;
    mapL = std::move(map);
    expectMapToLoad = true;
    customMission = CustomMission{std::move(returnScene)};
}

MapResources ScreenHandOver::GetMapResources() const {
    if (!mapL) return {};
    return mapL->CountResources(MapDescription::kCollectableListCount);
}

void ScreenHandOver::GetMapResources(std::int32_t& schemes, std::int32_t& metals, std::int32_t& batteries,
                                     std::int32_t& chips) const {
    const MapResources r = GetMapResources();
    schemes = r.schemes;
    metals = r.metals;
    batteries = r.batteries;
    chips = r.chips;
}

}  // namespace quon
