/*
 * Finds a font file to draw text with, trying the requested path, the fixed default and then
 * fontconfig, and accepts only a regular file. A requested path that fails ends the search instead
 * of falling back to another font.
 */
#include "frontend/font_locator.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace quon::frontend {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Asks fontconfig; the command is fixed text, nothing from outside reaches the shell.
std::optional<std::string> AskFontconfig() {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r"), pclose);
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) out += buffer.data();
    // fc-match names its nearest font even when DejaVu Sans is not installed, so the file name is
    // checked too.
    if (IsFile(out) && out.find("DejaVuSans") != std::string::npos) return out;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LocateFont(const std::string& requested) {
    if (!requested.empty()) {
        if (IsFile(requested)) return requested;
        return std::nullopt;
    }
    if (IsFile(kDefaultFontPath)) return std::string(kDefaultFontPath);
    return AskFontconfig();
}

}  // namespace quon::frontend
