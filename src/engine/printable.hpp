#pragma once
// Text from files (names, keys, paths) goes into messages printed on a terminal; control
// characters in it could rewrite the screen, so they are shown as escapes.
#include <string>
#include <string_view>

namespace quon::engine {

// `text` with every C0 control character and DEL as \xNN, and every C1 control character
// (U+0080 to U+009F, as UTF-8) as \u00NN; everything else, other UTF-8 included, as it is.
std::string Printable(std::string_view text);

}  // namespace quon::engine
