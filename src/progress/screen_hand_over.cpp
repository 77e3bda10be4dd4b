#include "progress/screen_hand_over.hpp"

namespace quon {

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
