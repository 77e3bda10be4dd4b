/*
 * Draws wrapped text into white textures and keeps them by size, wrap width, alignment and text.
 * Render looks in textures_ first; on a miss it gets a font from Font, breaks the text with Lines
 * and joins the rendered lines in RenderLines. Measure uses the same Lines without drawing, so its
 * breaks match those of Render, and FitSize calls Measure at falling sizes until the text is low
 * enough.
 */
#include "frontend/text_cache.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/text_wrap.hpp"

namespace quon::frontend {
namespace {

// The longest prefix of `text` of at most `bytes` bytes that does not cut a character.
std::string_view Utf8Prefix(std::string_view text, std::size_t bytes) {
    // Past this test text[bytes] is a valid index. The loop then steps back while that byte is a
    // continuation byte: "aé" is 61 C3 A9, so a limit of 2 lands on A9, moves to C3 and leaves
    // "a".
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0u) == 0x80u) --bytes;
    return text.substr(0, bytes);
}

int Advance(TTF_Font* font, char32_t c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph without metrics counts as no width, so it does not cause a line break.
    return TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0 ? advance
                                                                                                          : 0;
}

// The lines rendered one by one and put together, each aligned within the widest. The font's
// own wrapping measures the rest of the text again for every line, which a long text makes
// slow, and it sizes its surface without a bound.
std::vector<engine::TextLine> Lines(TTF_Font* font, std::string_view text, int wrap_width) {
    const int skip = std::max(TTF_FontLineSkip(font), 1);
    const int height = std::clamp(TTF_FontHeight(font), 1, kMaxTextSide);
    // The most lines whose rows stay within the side limit. With a limit of 100, height 20 and
    // skip 30 this is 80 / 30 + 1 = 3 lines, 80 pixels high; a fourth would need 110.
    const auto fit = static_cast<std::size_t>((kMaxTextSide - height) / skip + 1);
    // Without a wrap width, lines are still held to the widest surface allowed.
    const int width = wrap_width > 0 ? std::min(wrap_width, kMaxTextSide) : kMaxTextSide;
    return engine::WrapText(text, width, [font](char32_t c) { return Advance(font, c); },
                            std::min(kMaxTextLines, fit));
}

SurfacePtr RenderLines(TTF_Font* font, std::string_view text, int wrap_width, engine::TextAlign align) {
    const int skip = std::max(TTF_FontLineSkip(font), 1);
    // Must be worked out as in Lines, or the line count chosen there no longer bounds the surface
    // height.
    const int height = std::clamp(TTF_FontHeight(font), 1, kMaxTextSide);
    const auto lines = Lines(font, text, wrap_width);
    if (lines.empty()) return nullptr;
    // White lets the colour mod set at draw time give any colour, so PutText uses one texture for
    // both shadow and letters.
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SurfacePtr> rendered;
    int widest = 1;
    for (const engine::TextLine& line : lines) {
        const std::string piece(text.substr(line.begin, line.end - line.begin));
        SurfacePtr surface(piece.empty() ? nullptr : TTF_RenderUTF8_Blended(font, piece.c_str(), white));
        if (surface) widest = std::max(widest, std::min(surface->w, kMaxTextSide));
        // Null goes in too, so that index i stays the row number and an empty line keeps its
        // space.
        rendered.push_back(std::move(surface));
    }
    const int total = static_cast<int>(lines.size() - 1) * skip + height;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, widest, total, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Clear white rather than clear black, so linear scaling does not mix dark into the letters'
    // edges.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i].get();
        if (!line) continue;
        // A line wider than the capped width gets a negative x here, and the blit clips it.
        int x = (widest - line->w) / 2;
        if (align == engine::TextAlign::Left) x = 0;
        if (align == engine::TextAlign::Right) x = widest - line->w;
        SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, out.get(), &at);
    }
    return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_path)
    : renderer_(renderer), path_(std::move(font_path)) {}

bool TextCache::Check(std::string& error) {
    if (Font(24)) return true;
    error = "cannot open font " + path_ + ": " + TTF_GetError();
    return false;
}

TTF_Font* TextCache::Font(int pixel_size) {
    auto it = fonts_.find(pixel_size);
    if (it != fonts_.end()) return it->second.get();
    FontPtr font(TTF_OpenFont(path_.c_str(), pixel_size));
    TTF_Font* raw = font.get();
    // A failed open is stored as null too, so that size is not opened again.
    fonts_.emplace(pixel_size, std::move(font));
    return raw;
}

TextTexture TextCache::Render(const std::string& text, int pixel_size, int wrap_width,
                              engine::TextAlign align) {
    if (text.empty()) return {};
    pixel_size = std::clamp(pixel_size, kMinTextPixels, kMaxTextPixels);
    wrap_width = std::max(wrap_width, 0);
    // Built from the clamped values and the cut text, so requests that come out the same share a
    // texture. Colour is left out because it is set at draw time.
    const auto key = std::make_tuple(pixel_size, wrap_width, align, std::string(Utf8Prefix(text, kMaxTextBytes)));
    TextTexture out;
    if (const TexturePtr* cached = textures_.Find(key)) out.texture = cached->get();
    if (!out.texture) {
        TTF_Font* font = Font(pixel_size);
        if (!font) return {};
        SurfacePtr surface = RenderLines(font, std::get<3>(key), wrap_width, align);
        if (!surface) return {};
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!texture) return {};
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        out.texture = textures_.Put(key, std::move(texture)).get();
    }
    SDL_QueryTexture(out.texture, nullptr, nullptr, &out.w, &out.h);
    return out;
}

TextExtent TextCache::Measure(const std::string& text, int pixel_size, int wrap_width) {
    pixel_size = std::clamp(pixel_size, kMinTextPixels, kMaxTextPixels);
    TTF_Font* font = Font(pixel_size);
    if (!font || text.empty()) return {};
    const auto lines = Lines(font, Utf8Prefix(text, kMaxTextBytes), std::max(wrap_width, 0));
    if (lines.empty()) return {};
    TextExtent extent;
    for (const engine::TextLine& line : lines) extent.w = std::max(extent.w, line.width);
    extent.lines = lines.size();
    // The last line counts for no more than the pixel size: two lines at size 24 with skip 30 and
    // font height 28 measure 30 + 24 = 54, though the texture is 58 high.
    extent.h = static_cast<int>(lines.size() - 1) * std::max(TTF_FontLineSkip(font), 1) +
               std::min(TTF_FontHeight(font), pixel_size);
    return extent;
}

int TextCache::FitSize(const std::string& text, int pixel_size, int wrap_width, float height) {
    const auto key = std::make_tuple(pixel_size, wrap_width, static_cast<int>(height), text);
    if (const auto found = fits_.find(key); found != fits_.end()) return found->second;
    // The search goes down a pixel at a time and stops at the smallest size even if the text is
    // still too high. Each step measures the whole text again, hence the memo.
    int size = std::clamp(pixel_size, kMinTextPixels, kMaxTextPixels);
    while (size > kMinTextPixels && static_cast<float>(Measure(text, size, wrap_width).h) > height) --size;
    // Labels change seldom; a screen that keeps changing its texts starts the memo afresh.
    if (fits_.size() >= 1024) fits_.clear();
    fits_.emplace(key, size);
    return size;
}

}  // namespace quon::frontend
