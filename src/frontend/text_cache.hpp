#pragma once

#include <cstddef>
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

// Where a text's letters reach when laid out as Render lays it out: its widest line and its
// lines' height, the last line counted as tall as its letters (without the font's leading).
struct TextExtent {
    int w = 0;
    int h = 0;
    std::size_t lines = 0;
};

// Text with one TrueType font file, opened once per pixel size, rendered textures cached.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string font_path);

    // Opens the font once to prove it can be read; false with a message when it cannot.
    bool Check(std::string& error);

    // Lines break at '\n' and, when wrap_width > 0, wherever a line would pass that many pixels
    // (engine::WrapText); the lines are aligned among themselves by `align`. What one texture
    // shows is bounded (kMaxTextBytes, kMaxTextLines, kMaxTextSide): the rest is left out.
    TextTexture Render(const std::string& text, int pixel_size, int wrap_width = 0,
                       engine::TextAlign align = engine::TextAlign::Center);

    TextExtent Measure(const std::string& text, int pixel_size, int wrap_width);
    // The largest pixel size, at most `pixel_size`, at which the text wrapped at `wrap_width`
    // is no taller than `height` pixels (kMinTextPixels when none is).
    int FitSize(const std::string& text, int pixel_size, int wrap_width, float height);

    void EndFrame() { textures_.EndFrame(); }

private:
    TTF_Font* Font(int pixel_size);

    SDL_Renderer* renderer_;
    std::string path_;
    std::map<int, FontPtr> fonts_;
    TextureCache<std::tuple<int, int, engine::TextAlign, std::string>> textures_;
    std::map<std::tuple<int, int, int, std::string>, int> fits_;
};

// Text is never rasterised smaller or larger than this, in pixels.
inline constexpr int kMinTextPixels = 4;
inline constexpr int kMaxTextPixels = 512;
// A text texture holds at most this much of its text, this many lines, and this many pixels on
// either side; a longer line wraps there.
inline constexpr std::size_t kMaxTextBytes = std::size_t{16} << 10;
inline constexpr std::size_t kMaxTextLines = 256;
inline constexpr int kMaxTextSide = 4096;

}  // namespace quon::frontend
