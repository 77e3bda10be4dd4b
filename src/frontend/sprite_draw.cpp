#include "frontend/sprite_draw.hpp"

namespace quon::frontend {
namespace {

// Whether the box lies wholly inside what the renderer draws to now (its viewport and clip).
bool Unclipped(SDL_Renderer* renderer, const SDL_Rect& box) {
    SDL_Rect bounds{};
    SDL_RenderGetViewport(renderer, &bounds);
    bounds.x = bounds.y = 0;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return false;
    }
    SDL_Rect inside{};
    return SDL_IntersectRect(&box, &bounds, &inside) && SDL_RectEquals(&box, &inside);
}

}  // namespace

void PutSprite(SDL_Renderer* renderer, SpriteCache& sprites, const SpriteDraw& draw, int dx, int dy) {
    const SpriteCache::Found found = sprites.Texture(draw.name, draw.raster_w, draw.raster_h);
    if (!found.texture) return;
    const auto flip = static_cast<SDL_RendererFlip>(draw.flip);
    if (draw.upright) {
        const SDL_Rect box{static_cast<int>(draw.x) - dx, static_cast<int>(draw.y) - dy, static_cast<int>(draw.w),
                           static_cast<int>(draw.h)};
        // Squeezed once in advance, unless a clip would make the renderer squeeze only a part, or
        // a mirror, which the renderer takes of its own squeeze (a shade apart).
        const bool fitted = found.fitted != nullptr && draw.flip == 0 && box.w == draw.raster_w && box.h == draw.raster_h &&
                            Unclipped(renderer, box);
        SDL_Texture* texture = fitted ? found.fitted : found.texture;
        SDL_SetTextureColorMod(texture, draw.r, draw.g, draw.b);
        SDL_SetTextureAlphaMod(texture, draw.a);
        // Opaque sprites drawn upright and unfaded are copied without blending: most of the board
        // is floor tiles, and blending them is most of a software renderer's frame.
        const bool copy = found.opaque && draw.a == 255;
        SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(renderer, texture, nullptr, &box, 0, nullptr, flip);
        return;
    }
    SDL_SetTextureColorMod(found.texture, draw.r, draw.g, draw.b);
    SDL_SetTextureAlphaMod(found.texture, draw.a);
    SDL_SetTextureBlendMode(found.texture, SDL_BLENDMODE_BLEND);
    const SDL_FRect box{draw.x - static_cast<float>(dx), draw.y - static_cast<float>(dy), draw.w, draw.h};
    SDL_RenderCopyExF(renderer, found.texture, nullptr, &box, draw.angle, nullptr, flip);
}

void PutText(SDL_Renderer* renderer, TextCache& text, const TextDraw& draw, int dx, int dy) {
    const TextTexture t = text.Render(draw.text, draw.pixel_size, draw.wrap_width, draw.align);
    if (!t.texture) return;
    const SDL_Rect box{draw.x - dx, draw.y - dy, draw.w, draw.h};
    const SDL_Rect shadow{box.x + draw.shadow_offset, box.y + draw.shadow_offset, box.w, box.h};
    SDL_SetTextureColorMod(t.texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(t.texture, draw.shadow_a);
    SDL_RenderCopy(renderer, t.texture, nullptr, &shadow);
    SDL_SetTextureColorMod(t.texture, draw.r, draw.g, draw.b);
    SDL_SetTextureAlphaMod(t.texture, draw.a);
    SDL_RenderCopy(renderer, t.texture, nullptr, &box);
}

void PutLook(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text, const LookDraw& draw, int dx, int dy) {
    if (const auto* sprite = std::get_if<SpriteDraw>(&draw)) {
        PutSprite(renderer, sprites, *sprite, dx, dy);
    } else {
        PutText(renderer, text, std::get<TextDraw>(draw), dx, dy);
    }
}

}  // namespace quon::frontend
