#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace quon::screens {

// "#rrggbb", as screen dumps write a colour (the form Color::FromHex reads).
std::string HexText(engine::Color colour);

}  // namespace quon::screens
