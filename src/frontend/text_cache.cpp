/*
 * Turns a string into a white SDL texture and keeps it under its size, wrap width, alignment and
 * text. Render looks for a kept texture first; on a miss it gets the font, draws to a surface and
 * uploads that. The cache still owns the texture it hands out, so callers ask again each frame:
 * asking marks it as used, and EndFrame frees what has gone unasked for too long.
 */
#include "frontend/text_cache.hpp"

#include <algorithm>

namespace quon::frontend {
namespace {

int TtfAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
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
    // A failed open is stored too, as a null handle, so an unreadable font is tried once per size.
    fonts_.emplace(pixel_size, std::move(font));
    return raw;
}

TextTexture TextCache::Render(const std::string& text, int pixel_size, int wrap_width,
                              engine::TextAlign align) {
    if (text.empty()) return {};
    // Clamping comes before the key is built, so requests for 600 and 512 pixels share one entry.
    pixel_size = std::clamp(pixel_size, kMinTextPixels, kMaxTextPixels);
    wrap_width = std::max(wrap_width, 0);
    const auto key = std::make_tuple(pixel_size, wrap_width, align, text);
    TextTexture out;
    if (const TexturePtr* cached = textures_.Find(key)) out.texture = cached->get();
    if (!out.texture) {
        TTF_Font* font = Font(pixel_size);
        if (!font) return {};
        // Alignment is state of the font, shared by every text of this size, so it is set before
        // each rendering.
        TTF_SetFontWrappedAlign(font, TtfAlign(align));
        // With a wrap width of 0 the wrapped renderer breaks only at newlines, which the plain one
        // does not do.
        const bool wrapped = wrap_width > 0 || text.find('\n') != std::string::npos;
        const SDL_Color white{255, 255, 255, 255};
        SurfacePtr surface(wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                    static_cast<Uint32>(wrap_width))
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white));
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

}  // namespace quon::frontend
