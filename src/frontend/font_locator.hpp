#pragma once

#include <optional>
#include <string>

namespace quon::frontend {

// Where DejaVu Sans lives on a Debian system with fonts-dejavu-core.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font file to draw text with: the requested path when one is given (it must exist),
// otherwise DejaVu Sans at its usual place or wherever fontconfig knows it. Empty when none.
std::optional<std::string> LocateFont(const std::string& requested);

}  // namespace quon::frontend
