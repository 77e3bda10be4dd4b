#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "frontend/texture_cache.hpp"

namespace quon::frontend {

// Natural size of a sprite in SVG pixels (100 SVG px = 1 world unit).
struct SpriteSize {
    float w = 0;
    float h = 0;
};

// SVG sprites from content/sprites/NAME.svg, rasterised at the size they are drawn on screen so
// they stay crisp at any window size. A missing or unreadable sprite is reported once and skipped.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir);

    // The sprite's natural size, or none when it cannot be drawn.
    std::optional<SpriteSize> Size(const std::string& name);

    // The sprite rasterised for an on-screen size of w x h pixels. When the aspect differs from
    // the sprite's own, it is rasterised for the larger scale and squeezed when drawn. A small
    // picture of one colour is rasterised at its own size whatever is asked: stretched, it is
    // the same.
    struct Found {
        SDL_Texture* texture = nullptr;  // the raster; null when the sprite cannot be drawn
        bool opaque = false;             // no see-through pixel: it can be drawn without blending
        // The raster squeezed once to exactly w x h, as the renderer's linear scaling squeezes it
        // (null when the raster has that size already), for upright draws into such a box that no
        // clip cuts: a copy of pixels instead of a scaling on every draw.
        SDL_Texture* fitted = nullptr;
    };
    Found Texture(const std::string& name, int w, int h);

    // The sprite rasterised to fit a side x side square, centred on clear pixels (the window's
    // icon); null when the sprite cannot be drawn.
    SurfacePtr SquarePicture(const std::string& name, int side);

    void EndFrame() { textures_.EndFrame(); }
    std::size_t texture_count() const { return textures_.size(); }

private:
    struct Source {
        std::string svg;  // file text; empty when missing
        SpriteSize size;
        bool flat = false;  // one colour all over
    };
    const Source* Load(const std::string& name);
    // The raster squeezed to w x h; null when it has that size, or on failure.
    TexturePtr Fitted(SDL_Texture* texture, SDL_Surface& raster, int w, int h);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::map<std::string, Source> sources_;
    struct Made {
        TexturePtr texture, fitted;
        Found found;
    };
    TextureCache<std::tuple<std::string, int, int>, Made> textures_;
};

// The width and height on an SVG's root element when both are plain pixel lengths, else the
// size of its viewBox.
std::optional<SpriteSize> SvgPixelSize(std::string_view svg);

// What a sprite file may hold, so that reading and rasterising it stays quick and small: its
// bytes, its elements, its numbers (coordinates; a number with a fraction counts twice) and
// its natural size. The shipped sprites use less than a tenth of each.
inline constexpr std::size_t kMaxSvgBytes = std::size_t{256} << 10;
inline constexpr std::size_t kMaxSvgElements = 4096;
inline constexpr std::size_t kMaxSvgNumbers = 32768;
inline constexpr float kMaxSpriteSide = 16384;

// The sprite's natural size, or what makes it refused.
std::variant<SpriteSize, std::string> CheckSvg(std::string_view svg);

// The most pixels a sprite is rasterised at on either side; larger draws are scaled up by SDL.
inline constexpr int kMaxRasterSide = 2048;

}  // namespace quon::frontend
