#include "frontend/still_picture.hpp"

#include <algorithm>

namespace quon::frontend {

StillPicture::StillPicture(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text, SDL_Color background)
    : renderer_(renderer), sprites_(sprites), text_(text), background_(background) {}

void StillPicture::Forget() {
    picture_.reset();
    drawn_.clear();
    rasters_.clear();
}

bool StillPicture::Draw(const std::vector<LookDraw>& draws, const SDL_Rect& view) {
    if (draws.empty()) {
        // Nothing still in this scene: the memory goes until a board comes back.
        Forget();
        return false;
    }
    const bool same = picture_ && view.x == view_.x && view.y == view_.y && view.w == view_.w &&
                      view.h == view_.h && draws == drawn_;
    if (same) {
        // Its sprites stay rasterised while the picture stands for them, so the redraw after a
        // long look (the next scroll) does not rasterise the whole board again. Its texts are
        // placed, and so kept, by every frame that asks for them.
        for (const auto& [name, w, h] : rasters_) sprites_.Texture(name, w, h);
    } else if (!Redraw(draws, view)) {
        return false;
    }
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, &view);
    return true;
}

bool StillPicture::Redraw(const std::vector<LookDraw>& draws, const SDL_Rect& view) {
    if (!picture_ || view.w != view_.w || view.h != view_.h) {
        Forget();
        // Made in the window's own format, so the copy each frame needs no conversion.
        picture_.reset(SDL_CreateTexture(renderer_, WindowPixelFormat(renderer_), SDL_TEXTUREACCESS_TARGET,
                                         view.w, view.h));
        if (!picture_) return false;
        // It holds the view's background too, so it replaces what is under it.
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, picture_.get()) != 0) {
        Forget();
        return false;
    }
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer_);
    for (const LookDraw& draw : draws) PutLook(renderer_, sprites_, text_, draw, view.x, view.y);
    // The window's viewport and clip rect come back with it.
    SDL_SetRenderTarget(renderer_, nullptr);
    view_ = view;
    drawn_ = draws;
    rasters_.clear();
    for (const LookDraw& draw : draws) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&draw))
            rasters_.emplace_back(sprite->name, sprite->raster_w, sprite->raster_h);
    }
    std::sort(rasters_.begin(), rasters_.end());
    rasters_.erase(std::unique(rasters_.begin(), rasters_.end()), rasters_.end());
    ++redraws_;
    return true;
}

}  // namespace quon::frontend
