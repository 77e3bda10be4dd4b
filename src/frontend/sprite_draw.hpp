#pragma once

#include <string>

#include "frontend/sprite_cache.hpp"

namespace quon::frontend {

// One sprite placed on screen: everything a frame asks of SDL to draw it. Two equal draws put
// the same pixels, which is what lets a cached picture stand in for them.
struct SpriteDraw {
    std::string name;
    int raster_w = 0, raster_h = 0;    // the size the sprite is rasterised at
    float x = 0, y = 0, w = 0, h = 0;  // window pixels, y down; whole pixels when upright
    float angle = 0;                   // degrees, clockwise on screen
    bool upright = true;
    int flip = 0;                      // SDL_RendererFlip bits
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool operator==(const SpriteDraw&) const = default;
};

// Draws it `dx`, `dy` pixels up and left of where it was placed (0, 0 for the window itself).
void PutSprite(SDL_Renderer* renderer, SpriteCache& sprites, const SpriteDraw& draw, int dx = 0, int dy = 0);

}  // namespace quon::frontend
