#pragma once

// The map file the loader reads (docs/content-formats.md), written from a description: the
// layout of the shipped maps (a key a line, an entry a line), each entry's placement and type
// always, and any other field only when it differs from the loader's default. Writing what this
// wrote and the loader read back gives the same bytes.

#include <string>

#include "content/map_description.hpp"

namespace quon {

std::string WriteMapJson(const MapDescription& map);

}  // namespace quon
