/*
 * Turns named SVG files into SDL textures of the size asked for, and keeps both the file text and
 * the textures. Load reads a file, passes it through CheckSvg and stores it in sources_, where an
 * entry with empty text means the sprite failed and is not tried again. Size, SquarePicture and
 * Texture begin with Load, so they share that verdict. Texture then rasterises, uploads and keeps
 * the result in textures_ under name and size, while SquarePicture hands its surface to the caller
 * and keeps nothing.
 */
#include "frontend/sprite_cache.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/bounded_file.hpp"

namespace quon::frontend {
namespace {

// The sprite at `scale` times its natural size, no side past kMaxRasterSide nor below a pixel.
// Both sides are always given: nanosvg makes the surface that size and fits the picture in.
SurfacePtr Rasterise(const std::string& svg, SpriteSize natural, float scale) {
    // The tighter side limit rules both sides, which keeps the proportions: 4096 x 1024 at scale 1
    // gets min(1, 0.5, 2) = 0.5, so 2048 x 512. The lower clamp below is for thin pictures: 16384
    // x 1 would round to a height of 0.
    scale = std::min({scale, kMaxRasterSide / natural.w, kMaxRasterSide / natural.h});
    const int w = std::clamp(static_cast<int>(std::lround(natural.w * scale)), 1, kMaxRasterSide);
    const int h = std::clamp(static_cast<int>(std::lround(natural.h * scale)), 1, kMaxRasterSide);
    // SDL reads straight from the string without a copy, so it must stay unchanged until the close
    // below. The SVG loader leaves the stream open, hence the close whether or not it gave a
    // surface.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return surface;
}

// The four numbers of a viewBox ("0 0 132 139", commas allowed).
std::optional<SpriteSize> ViewBoxSize(std::string_view text) {
    float values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (float& value : values) {
        while (at < end && (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
        auto [next, ec] = std::from_chars(at, end, value);
        // from_chars accepts "inf" and "nan" too, hence the finite test. The first two values, the
        // origin, go unused but must parse for the last two to be reached.
        if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
        at = next;
    }
    if (!(values[2] > 0 && values[3] > 0)) return std::nullopt;
    return SpriteSize{values[2], values[3]};
}

// Runs of digits: every number of the file is one or two, whichever element holds it.
std::size_t CountDigitRuns(std::string_view svg) {
    // "1.5" is two runs and so is "1e-3"; digits in ids and colours count as well. The total can
    // be above the true count of numbers but not below it, which is what a limit needs.
    std::size_t runs = 0;
    bool in_digits = false;
    for (char c : svg) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !in_digits) ++runs;
        in_digits = digit;
    }
    return runs;
}

// Start tags and empty-element tags.
std::size_t CountElements(std::string_view svg) {
    std::size_t elements = 0;
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        // Closing tags, comments and the XML declaration have '/', '!' or '?' after the bracket
        // and are passed over. The cast is needed because isalpha is undefined for negative char
        // values.
        if (at + 1 < svg.size() && std::isalpha(static_cast<unsigned char>(svg[at + 1]))) ++elements;
    }
    return elements;
}

// A plain pixel length ("132", "132px"), as our sprites give their size.
std::optional<float> PixelLength(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A unit such as "%" or "em" gives none, and SvgPixelSize then turns to the viewBox.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (ec != std::errc() || value <= 0 || !(unit.empty() || unit == "px")) return std::nullopt;
    return value;
}

// Returns the attribute's value without its quotes, as a view into tag. A hit inside another name
// is passed over: in stroke-width="2" width="132" the first "width" follows a '-', so the second
// one answers with 132. The '=' and the quote must follow the name directly.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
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
    if (s.format->BytesPerPixel != 4 || s.format->Amask == 0) return false;
    for (int y = 0; y < s.h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad them beyond w pixels.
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
    // Alpha is compared along with the colour, so one soft edge pixel makes a picture not flat.
    // The size test above makes this first read valid.
    const Uint32 first = *static_cast<const Uint32*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            if (row[x] != first) return false;
        }
    }
    return true;
}

constexpr engine::FileKind kSpriteFile{"sprite", kMaxSvgBytes};

// Pictures this small are looked at once for being a single colour (the screen's shade).
constexpr float kFlatCheckArea = 64 * 64;

}  // namespace

std::optional<SpriteSize> SvgPixelSize(std::string_view svg) {
    const std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // Cut at the first '>', so a width on an inner element is not taken for the root's.
    const std::string_view tag = svg.substr(open, close - open);
    const auto w = Attribute(tag, "width");
    const auto h = Attribute(tag, "height");
    if (w && h) {
        const auto pw = PixelLength(*w);
        const auto ph = PixelLength(*h);
        // Both or neither: with width="100%" height="139" viewBox="0 0 132 139" the height is
        // dropped too and the viewBox gives 132 x 139.
        if (pw && ph) return SpriteSize{*pw, *ph};
    }
    const auto box = Attribute(tag, "viewBox");
    return box ? ViewBoxSize(*box) : std::nullopt;
}

std::variant<SpriteSize, std::string> CheckSvg(std::string_view svg) {
    if (const std::size_t elements = CountElements(svg); elements > kMaxSvgElements) {
        return std::to_string(elements) + " elements are more than the " + std::to_string(kMaxSvgElements) +
               " a sprite may have";
    }
    if (const std::size_t numbers = CountDigitRuns(svg); numbers > kMaxSvgNumbers) {
        return std::to_string(numbers) + " numbers are more than the " + std::to_string(kMaxSvgNumbers) +
               " a sprite may have";
    }
    const std::optional<SpriteSize> size = SvgPixelSize(svg);
    if (!size) return std::string("the root <svg> gives no size in pixels (width and height, or a viewBox)");
    // Written as what must hold, so NaN, for which both comparisons are false, is refused. Later
    // code divides by these sides.
    const auto within = [](float side) { return side >= 1 && side <= kMaxSpriteSide; };
    if (!within(size->w) || !within(size->h)) {
        std::ostringstream says;
        says << "its size, " << size->w << " x " << size->h << " px, is not within 1 to " << kMaxSpriteSide
             << " px a side";
        return says.str();
    }
    return *size;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir)
    : renderer_(renderer), dir_(std::move(sprites_dir)) {}

const SpriteCache::Source* SpriteCache::Load(const std::string& name) {
    auto found = sources_.find(name);
    if (found != sources_.end()) return found->second.svg.empty() ? nullptr : &found->second;

    // The entry is made before anything can fail: its empty text makes the lookup above answer
    // null from then on. A map keeps its elements in place, so pointers handed out stay valid as
    // other sprites are added.
    Source& source = sources_[name];
    const auto path = dir_ / (name + ".svg");
    std::string problem;
    std::optional<std::string> text = engine::ReadBoundedFile(path, kSpriteFile, problem);
    if (!text) {
        std::cerr << "quon: sprite \"" << name << "\" at " << path.string() << ": " << problem << "; not drawn\n";
        return nullptr;
    }
    // Checked before nanosvg sees it: its work grows with the elements and numbers, its raster
    // with the size.
    auto checked = CheckSvg(*text);
    if (const auto* refused = std::get_if<std::string>(&checked)) {
        std::cerr << "quon: sprite \"" << name << "\" at " << path.string() << ": " << *refused << "; not drawn\n";
        return nullptr;
    }
    const SpriteSize size = std::get<SpriteSize>(checked);
    // A flat picture looks the same stretched as rasterised at any size: it is rasterised once,
    // small, instead of at the size of the screen it covers.
    if (size.w * size.h <= kFlatCheckArea) {
        // The limit is an area of 4096: 64 x 64 is looked at, 65 x 64 = 4160 is not. Larger
        // pictures first meet the rasteriser in Texture or SquarePicture.
        SurfacePtr natural = Rasterise(*text, size, 1);
        if (!natural) {
            std::cerr << "quon: sprite \"" << name << "\" at " << path.string() << " is not a readable SVG ("
                      << IMG_GetError() << "); not drawn\n";
            return nullptr;
        }
        source.flat = IsFlat(*natural);
    }
    // Stored last, so the returns above leave the entry marked as failed. The text cannot be empty
    // here, as CheckSvg found an <svg tag in it.
    source.svg = std::move(*text);
    source.size = size;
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
    // The longer side fills the square: 132 x 139 into 64 gives a scale of 0.46 and a raster of 61
    // x 64, placed at x = 1, y = 0.
    SurfacePtr raster = Rasterise(source->svg, source->size, side / std::max(source->size.w, source->size.h));
    SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
    if (!raster || !square) return nullptr;
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 0, 0, 0, 0));
    // Copies alpha as it is; blending onto the clear black pixels would darken the soft edges.
    SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_NONE);
    SDL_Rect at{(side - raster->w) / 2, (side - raster->h) / 2, raster->w, raster->h};
    if (SDL_BlitSurface(raster.get(), nullptr, square.get(), &at) != 0) return nullptr;
    return square;
}

SpriteCache::Found SpriteCache::Texture(const std::string& name, int w, int h) {
    const Source* source = Load(name);
    if (!source) return {};
    if (source->flat) {
        // Whatever size was asked, a flat sprite gets one key and so one texture.
        w = static_cast<int>(source->size.w);
        h = static_cast<int>(source->size.h);
    }
    w = std::clamp(w, 1, kMaxRasterSide);
    h = std::clamp(h, 1, kMaxRasterSide);
    // Made after the clamp, so sizes beyond the limit share an entry.
    const auto key = std::make_tuple(name, w, h);
    if (const Made* cached = textures_.Find(key)) return cached->found;

    // At the larger scale of the box's two: squeezed when drawn, never stretched.
    SurfacePtr surface =
        Rasterise(source->svg, source->size, std::max(static_cast<float>(w) / source->size.w,
                                                      static_cast<float>(h) / source->size.h));
    if (!surface) {
        std::cerr << "quon: sprite \"" << name << "\" cannot be rasterised (" << IMG_GetError()
                  << "); not drawn\n";
        // Load now returns null for this name, so textures already made at other sizes are no
        // longer handed out either.
        sources_[name].svg.clear();  // reported once: from now on it is a missing sprite
        return {};
    }
    Made made;
    made.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    // Nothing is marked here, so the next call tries again.
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture.get(), SDL_ScaleModeLinear);
    // Moving made into the cache passes on ownership without moving the texture itself, so these
    // plain pointers stay good as long as the entry lives.
    made.found.texture = made.texture.get();
    made.found.opaque = IsOpaque(*surface);
    // A 100 x 50 sprite asked for at 50 x 50 is rasterised at scale 1, so at 100 x 50, and this
    // holds it at 50 x 50.
    made.fitted = Fitted(made.texture.get(), *surface, w, h);
    made.found.fitted = made.fitted.get();
    return textures_.Put(key, std::move(made)).found;
}

// Null is no error to the caller: PutSprite then draws the unsqueezed texture and lets the
// renderer scale it.
TexturePtr SpriteCache::Fitted(SDL_Texture* texture, SDL_Surface& raster, int w, int h) {
    if (raster.w == w && raster.h == h) return nullptr;
    // From the texture's own pixels in its own format, with the stretch the renderer uses.
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // The stretch needs both surfaces in one 32-bit format, and the texture's format may differ
    // from the raster's.
    SurfacePtr own{SDL_ConvertSurfaceFormat(&raster, format, 0)};
    SurfacePtr squeezed{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)};
    if (!own || !squeezed || SDL_SoftStretchLinear(own.get(), nullptr, squeezed.get(), nullptr) != 0) return nullptr;
    TexturePtr fitted(SDL_CreateTextureFromSurface(renderer_, squeezed.get()));
    if (fitted) SDL_SetTextureScaleMode(fitted.get(), SDL_ScaleModeLinear);
    return fitted;
}

}  // namespace quon::frontend
