#pragma once

// The devices a run equips, written as a command line gives them: QuonIdentifier:LEVEL items
// separated by commas, in slot order ("Shield:2,PhaseDoor:1"); LEVEL is the highest crafted
// level, from 1 to the device's number of levels.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/devices/ninja_device.hpp"

namespace quon {

class QuonLevelMapper;

// The keeper's kinds crafted to their levels; none, with `error` naming the item, when one is
// not a device of the content at a level it has, a kind is given twice, or more than four are.
// An empty spec equips nothing.
std::optional<std::vector<NinjaDevice>> DevicesFromSpec(std::string_view spec, const QuonLevelMapper& keeper,
                                                        std::string& error);

}  // namespace quon
