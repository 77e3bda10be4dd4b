#include "frontend/sprite_draw.hpp"

namespace quon::frontend {

void PutSprite(SDL_Renderer* renderer, SpriteCache& sprites, const SpriteDraw& draw, int dx, int dy) {
    const SpriteCache::Found found = sprites.Texture(draw.name, draw.raster_w, draw.raster_h);
    if (!found.texture) return;
    SDL_SetTextureColorMod(found.texture, draw.r, draw.g, draw.b);
    SDL_SetTextureAlphaMod(found.texture, draw.a);
    // Opaque sprites drawn upright and unfaded are copied without blending: most of the board is
    // floor tiles, and blending them is most of a software renderer's frame.
    const bool copy = found.opaque && draw.upright && draw.a == 255;
    SDL_SetTextureBlendMode(found.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const auto flip = static_cast<SDL_RendererFlip>(draw.flip);
    if (draw.upright) {
        const SDL_Rect box{static_cast<int>(draw.x) - dx, static_cast<int>(draw.y) - dy, static_cast<int>(draw.w),
                           static_cast<int>(draw.h)};
        SDL_RenderCopyEx(renderer, found.texture, nullptr, &box, 0, nullptr, flip);
        return;
    }
    const SDL_FRect box{draw.x - static_cast<float>(dx), draw.y - static_cast<float>(dy), draw.w, draw.h};
    SDL_RenderCopyExF(renderer, found.texture, nullptr, &box, draw.angle, nullptr, flip);
}

}  // namespace quon::frontend
