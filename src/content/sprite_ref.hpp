#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "content/json_reader.hpp"

namespace quon {

// Reads the optional (or, with `required`, required) sprite name at `key`: a plain name of an
// SVG file in `spritesDir`, without ".svg". A name with no such file is reported at the key.
bool GetSpriteName(ObjectReader& r, std::string_view key, std::string& out,
                   const std::filesystem::path& spritesDir, bool required = false);

}  // namespace quon
