#pragma once

#include <string>
#include <variant>

#include "engine/looks.hpp"
#include "frontend/sprite_cache.hpp"
#include "frontend/text_cache.hpp"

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

// One text placed on screen, over its soft drop shadow. Equal draws put the same pixels too:
// the texture is the text cache's for the same text, size, wrap and alignment.
struct TextDraw {
    std::string text;
    int pixel_size = 0, wrap_width = 0;
    engine::TextAlign align = engine::TextAlign::Center;
    int x = 0, y = 0, w = 0, h = 0;  // the letters' box in window pixels
    int shadow_offset = 0;           // right and down
    Uint8 r = 255, g = 255, b = 255, a = 255, shadow_a = 0;
    bool operator==(const TextDraw&) const = default;
};

// Draws it `dx`, `dy` pixels up and left of where it was placed.
void PutText(SDL_Renderer* renderer, TextCache& text, const TextDraw& draw, int dx = 0, int dy = 0);

// A sprite or a text: what a picture of widgets is made of.
using LookDraw = std::variant<SpriteDraw, TextDraw>;
void PutLook(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text, const LookDraw& draw, int dx = 0,
             int dy = 0);

}  // namespace quon::frontend
