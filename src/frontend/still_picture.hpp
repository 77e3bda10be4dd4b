#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "frontend/sprite_draw.hpp"

namespace quon::frontend {

// The still looks (a board's floor, ring and cell frames, drawn before anything that moves; a
// menu's widgets that stayed as they were) kept as one picture of the game view over its
// background. A frame copies the picture instead of blending a few hundred looks; it is drawn
// again only when the draws asked for differ from those it holds: a scroll, a resize, a new
// board, a piece or a widget changed.
class StillPicture {
public:
    StillPicture(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text, SDL_Color background);

    // Copies the picture of `draws` (placed in window pixels) over the game view `view`, its
    // background included, drawing it anew when they differ from the last; the window's clip
    // rect is kept. False when there is no picture to show: nothing is still, or the renderer
    // cannot draw into a texture; the caller then draws the background and the draws itself.
    bool Draw(const std::vector<LookDraw>& draws, const SDL_Rect& view);

    // Drops the picture, so the next frame draws it anew: the renderer lost its target textures
    // (a device reset), or there is nothing still to show.
    void Forget();

    // How many times the picture was drawn anew.
    int redraws() const { return redraws_; }

private:
    bool Redraw(const std::vector<LookDraw>& draws, const SDL_Rect& view);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& text_;
    SDL_Color background_;
    TexturePtr picture_;
    SDL_Rect view_{};
    std::vector<LookDraw> drawn_;
    std::vector<std::tuple<std::string, int, int>> rasters_;  // the sprite sizes the picture shows
    int redraws_ = 0;
};

}  // namespace quon::frontend
