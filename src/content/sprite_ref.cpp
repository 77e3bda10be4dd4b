/*
 * Reads a sprite name from an object and accepts it only when a matching SVG file exists in the
 * given directory.
 */
#include "content/sprite_ref.hpp"

#include <system_error>

namespace quon {

bool GetSpriteName(ObjectReader& r, std::string_view key, std::string& out,
                   const std::filesystem::path& spritesDir, bool required) {
    const bool read = required ? r.GetRequiredText(key, out, kMaxNameChars) : r.GetText(key, out, kMaxNameChars);
    if (!read) return false;
    std::error_code ec;
    // A path in the name would reach outside the sprites.
    const bool plain = !out.empty() && out.find_first_of("/\\.") == std::string::npos;
    // With ec given, a file system error does not throw but counts as a missing sprite.
    if (!plain || !std::filesystem::is_regular_file(spritesDir / (out + ".svg"), ec)) {
        r.Errors().Add(r.PointerOf(key), "no sprite \"" + out + "\" in " + spritesDir.generic_string());
        return false;
    }
    return true;
}

}  // namespace quon
