#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/looks.hpp"
#include "frontend/texture_cache.hpp"

namespace quon::frontend {

// Text rendered white at a pixel size; colour is applied when it is drawn.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

// Text with one TrueType font file, opened once per pixel size, rendered textures cached.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string font_path);

    // Opens the font once to prove it can be read; false with a message when it cannot.
    bool Check(std::string& error);

    // Lines break at '\n' and, when wrap_width > 0, wherever a line would pass that many pixels;
    // the lines are aligned among themselves by `align`.
    TextTexture Render(const std::string& text, int pixel_size, int wrap_width = 0,
                       engine::TextAlign align = engine::TextAlign::Center);

    void EndFrame() { textures_.EndFrame(); }

private:
    TTF_Font* Font(int pixel_size);

    SDL_Renderer* renderer_;
    std::string path_;
    std::map<int, FontPtr> fonts_;
    TextureCache<std::tuple<int, int, engine::TextAlign, std::string>> textures_;
};

// Text is never rasterised smaller or larger than this, in pixels.
inline constexpr int kMinTextPixels = 4;
inline constexpr int kMaxTextPixels = 512;

}  // namespace quon::frontend
