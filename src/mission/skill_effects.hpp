#pragma once

#include <string_view>

#include "engine/scene_object.hpp"

namespace quon {

// Templates of the button skills' looks (each registered by its skill's view row); the fields
// of NinjaPrefabs that name them default to these.
inline constexpr std::string_view kFreezeBombTemplate = "freezeBomb";    // a mass freeze, per cell
inline constexpr std::string_view kPhaseDoorTemplate = "phaseDoor";      // a jump, at both ends
inline constexpr std::string_view kNoSecretTemplate = "holeNoSecret";    // a cell searched in vain
inline constexpr std::string_view kShieldTemplate = "shield";            // around the hero

// The shield's picture carries two reflexes: the glint on the side a shooter aims from.
class NinjaShield : public engine::Component {
public:
    engine::SceneObject* LeftReflex = nullptr;
    engine::SceneObject* RightReflex = nullptr;
};

}  // namespace quon
