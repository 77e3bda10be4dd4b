// make_icons SPRITE.svg OUT_DIR NAME: the desktop icon, made from one of the game's own sprites.
// The sprite is centred on a dark rounded square and written as OUT_DIR/scalable/apps/NAME.svg
// and, rasterised by the same SVG reader the window draws with, as OUT_DIR/SIZExSIZE/apps/NAME.png
// in the hicolor theme's sizes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/bounded_file.hpp"
#include "frontend/sdl_handles.hpp"
#include "frontend/sprite_cache.hpp"

namespace fs = std::filesystem;
using quon::frontend::SurfacePtr;

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The sprite's drawing under a square root element of its own, with a backdrop, so the icon
// keeps the sprite's shape at every size. Empty when the sprite has no readable size.
std::string IconSvg(const std::string& sprite) {
    const std::optional<quon::frontend::SpriteSize> size = quon::frontend::SvgPixelSize(sprite);
    const std::size_t root = sprite.find("<svg");
    const std::size_t body = root == std::string::npos ? root : sprite.find('>', root);
    if (!size || body == std::string::npos) return {};
    const float side = std::max(size->w, size->h) * 1.12f;
    const float x = (size->w - side) / 2, y = (size->h - side) / 2;
    const std::string box = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(side) + " " +
                            std::to_string(side);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) + "\" height=\"" +
           std::to_string(side) + "\" viewBox=\"" + box + "\"><rect x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
           "\" rx=\"" + std::to_string(side * 0.18f) + "\" fill=\"#0c1222\"/>" + sprite.substr(body + 1);
}

bool WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_icons SPRITE.svg OUT_DIR NAME\n";
        return 2;
    }
    const fs::path out = argv[2];
    const std::string name = argv[3];
    std::string error;
    const std::optional<std::string> sprite =
        quon::engine::ReadBoundedFile(argv[1], quon::frontend::kMaxSvgBytes, "sprite", error);
    const std::string icon = sprite ? IconSvg(*sprite) : std::string();
    if (icon.empty()) {
        std::cerr << "make_icons: " << argv[1] << ": " << (sprite ? "no size on its root element" : error) << '\n';
        return 1;
    }
    if (!WriteText(out / "scalable/apps" / (name + ".svg"), icon)) {
        std::cerr << "make_icons: cannot write " << (out / "scalable/apps").string() << '\n';
        return 1;
    }
    for (const int side : kSizes) {
        SDL_RWops* rw = SDL_RWFromConstMem(icon.data(), static_cast<int>(icon.size()));
        const SurfacePtr raster(rw ? IMG_LoadSizedSVG_RW(rw, side, side) : nullptr);
        if (rw) SDL_RWclose(rw);
        const fs::path png = out / (std::to_string(side) + "x" + std::to_string(side)) / "apps" / (name + ".png");
        fs::create_directories(png.parent_path());
        if (!raster || IMG_SavePNG(raster.get(), png.c_str()) != 0) {
            std::cerr << "make_icons: " << png.string() << ": " << IMG_GetError() << '\n';
            return 1;
        }
    }
    return 0;
}
