/*
 * Turns SVG files into textures at the pixel size they are drawn at. Load reads a file once and
 * keeps its text and natural size in sources_; Texture rasterises that text for a requested size,
 * uploads it and keeps the result in textures_ under the name and size. An entry with empty text
 * marks a sprite that cannot be drawn, so later calls give up at once without another message.
 * SquarePicture uses the same sources but hands its surface to the caller uncached.
 */
#include "frontend/sprite_cache.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "engine/bounded_file.hpp"

namespace quon::frontend {
namespace {

// A zero for one side lets SDL_image derive it from the other by the picture's own ratio; two
// zeros give the natural size. The stream only borrows the text and is closed here because the
// loader leaves it open.
SurfacePtr Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return surface;
}

// A plain pixel length ("132", "132px"), as our sprites give their size.
std::optional<float> PixelLength(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Whatever follows the number must be nothing or px: "132px" leaves "px" and gives 132, while
    // "100%" leaves "%" and gives none.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (ec != std::errc() || value <= 0 || !(unit.empty() || unit == "px")) return std::nullopt;
    return value;
}

std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A blank must stand before the name, so a search for width passes over the tail of
        // stroke-width and goes on to the real attribute.
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t');
        std::size_t q = at + name.size();
        if (!starts || q + 1 >= tag.size() || tag[q] != '=' || (tag[q + 1] != '"' && tag[q + 1] != '\''))
            continue;
        const char quote = tag[q + 1];
        const std::size_t close = tag.find(quote, q + 2);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(q + 2, close - q - 2);
    }
    return std::nullopt;
}

// The rasteriser gives 32-bit RGBA; floors and ring pieces have no see-through pixel.
bool IsOpaque(const SDL_Surface& s) {
    // A format without alpha bits also answers false, which only means that the sprite is drawn
    // with blending.
    if (s.format->BytesPerPixel != 4 || s.format->Amask == 0) return false;
    for (int y = 0; y < s.h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond w pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if ((row[x] & s.format->Amask) != s.format->Amask) return false;
        }
    }
    return true;
}

// Every pixel the same colour.
bool IsFlat(const SDL_Surface& s) {
    if (s.format->BytesPerPixel != 4 || s.w < 1 || s.h < 1) return false;
    // Whole pixels are compared, alpha included, so a uniformly see-through picture counts as flat
    // too.
    const Uint32 first = *static_cast<const Uint32*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if (row[x] != first) return false;
        }
    }
    return true;
}

// Pictures this small are looked at once for being a single colour (the screen's shade).
constexpr float kFlatCheckArea = 64 * 64;

}  // namespace

// Only the text from the root tag to its first closing bracket is searched, so sizes on inner
// elements are not taken. None is not an error: Load then measures the sprite by rasterising it.
std::optional<SpriteSize> SvgPixelSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = svg.substr(open, close - open);
    const auto w = Attribute(tag, "width");
    const auto h = Attribute(tag, "height");
    if (!w || !h) return std::nullopt;
    const auto pw = PixelLength(*w);
    const auto ph = PixelLength(*h);
    if (!pw || !ph) return std::nullopt;
    return SpriteSize{*pw, *ph};
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir)
    : renderer_(renderer), dir_(std::move(sprites_dir)) {}

// Returned pointers lead into sources_, a std::map, so they stay valid as other sprites are added.
const SpriteCache::Source* SpriteCache::Load(const std::string& name) {
    auto found = sources_.find(name);
    if (found != sources_.end()) return found->second.svg.empty() ? nullptr : &found->second;

    // The entry is made before the file is read: each early return below leaves its text empty,
    // which the check above takes as a known failure.
    Source& source = sources_[name];
    const auto path = dir_ / (name + ".svg");
    std::string problem;
    std::optional<std::string> text = engine::ReadBoundedFile(path, engine::kContentFile, problem);
    if (!text) {
        std::cerr << "quon: sprite \"" << name << "\" at " << path.string() << ": " << problem << "; not drawn\n";
        return nullptr;
    }
    // The size written on the root saves rasterising the sprite once just to measure it.
    std::optional<SpriteSize> size = SvgPixelSize(*text);
    if (!size) {
        if (SurfacePtr natural = Rasterise(*text, 0, 0); natural && natural->w > 0 && natural->h > 0) {
            size = SpriteSize{static_cast<float>(natural->w), static_cast<float>(natural->h)};
        }
    }
    if (!size) {
        std::cerr << "quon: sprite \"" << name << "\" at " << path.string()
                  << " is not a readable SVG; not drawn\n";
        return nullptr;
    }
    // A flat picture looks the same stretched as rasterised at any size: it is rasterised once,
    // small, instead of at the size of the screen it covers.
    if (size->w * size->h <= kFlatCheckArea) {
        SurfacePtr natural = Rasterise(*text, 0, 0);
        source.flat = natural && IsFlat(*natural);
    }
    // The text is stored only once the size is known, because non-empty text is what marks the
    // source as usable.
    source.svg = std::move(*text);
    source.size = *size;
    return &source;
}

std::optional<SpriteSize> SpriteCache::Size(const std::string& name) {
    const Source* source = Load(name);
    if (!source) return std::nullopt;
    return source->size;
}

SurfacePtr SpriteCache::SquarePicture(const std::string& name, int side) {
    const Source* source = Load(name);
    if (!source || source->svg.empty() || side < 1) return nullptr;
    // The longer side is fitted and the other follows: a 200 x 100 sprite in a 64 square becomes
    // 64 x 32, placed 16 pixels down.
    const bool by_width = source->size.w >= source->size.h;
    SurfacePtr raster = Rasterise(source->svg, by_width ? side : 0, by_width ? 0 : side);
    SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!raster || !square) return nullptr;
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    // Without this the blit would blend the raster onto the clear pixels instead of copying its
    // colour and alpha as they are.
    SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{(side - raster->w) / 2, (side - raster->h) / 2, raster->w, raster->h};
    if (SDL_BlitSurface(raster.get(), nullptr, square.get(), &at) != 0) return nullptr;
    return square;
}

SpriteCache::Found SpriteCache::Texture(const std::string& name, int w, int h) {
    const Source* source = Load(name);
    if (!source) return {};
    // Replacing the requested size before the key is built makes all requests for a flat sprite
    // share one texture.
    if (source->flat) {
        w = static_cast<int>(source->size.w);
        h = static_cast<int>(source->size.h);
    }
    // The clamp also precedes the key, so requests beyond the limit share an entry, and a zero or
    // negative size becomes 1.
    w = std::clamp(w, 1, kMaxRasterSide);
    h = std::clamp(h, 1, kMaxRasterSide);
    const auto key = std::make_tuple(name, w, h);
    if (const Made* cached = textures_.Find(key)) return cached->found;

    // nanosvg scales uniformly by the smaller ratio of a given box, so ask by the larger side only.
    const bool by_width = w / source->size.w >= h / source->size.h;
    SurfacePtr surface = Rasterise(source->svg, by_width ? w : 0, by_width ? 0 : h);
    if (!surface) {
        std::cerr << "quon: sprite \"" << name << "\" cannot be rasterised (" << IMG_GetError()
                  << "); not drawn\n";
        sources_[name].svg.clear();  // reported once: from now on it is a missing sprite
        return {};
    }
    Made made;
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // Nothing is cached when the upload fails, so the next request tries again, unlike a failed
    // rasterisation.
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
    // The plain pointers in found refer to textures owned by the same Made; moving it into the
    // cache moves the ownership and leaves the addresses unchanged.
    made.found.texture = made.texture.get();
    made.found.opaque = IsOpaque(*surface);
    made.fitted = Fitted(made.texture.get(), *surface, w, h);
    made.found.fitted = made.fitted.get();
    return textures_.Put(key, std::move(made)).found;
}

TexturePtr SpriteCache::Fitted(SDL_Texture* texture, SDL_Surface& raster, int w, int h) {
    if (raster.w == w && raster.h == h) return nullptr;
    // From the texture's own pixels in its own format, with the stretch the renderer uses.
    Uint32 format = 0;
    // The texture's format can differ from the raster's, and the stretch below needs both surfaces
    // in one 32-bit format.
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SurfacePtr own{SDL_ConvertSurfaceFormat(&raster, format, 0)};
    SurfacePtr squeezed{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)};
    // Failure here costs only speed: with no fitted texture, PutSprite draws the full raster and
    // lets the renderer scale it.
    if (!own || !squeezed || SDL_SoftStretchLinear(own.get(), nullptr, squeezed.get(), nullptr) != 0) return nullptr;
    TexturePtr fitted(SDL_CreateTextureFromSurface(renderer_, squeezed.get()));
    if (fitted) SDL_SetTextureScaleMode(fitted.get(), SDL_ScaleModeLinear);
    return fitted;
}

}  // namespace quon::frontend
