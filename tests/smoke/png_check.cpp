// Checks a window screenshot: the PNG exists, has the window's size and shows a drawn picture,
// not a blank or single-colour frame. Usage: png_check FILE.png WIDTH HEIGHT
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>

namespace {

int Fail(const std::string& message) {
    std::cerr << "png_check: " << message << "\n";
    return 1;
}

// Distinct colours and the share of the commonest one inside a rectangle.
struct ColourStats {
    std::size_t distinct = 0;
    double dominant_share = 1.0;
};

ColourStats Measure(const SDL_Surface* s, int x0, int y0, int w, int h) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t most = 0;
    for (int y = y0; y < y0 + h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        for (int x = x0; x < x0 + w; ++x) most = std::max(most, ++counts[row[x] & 0x00ffffffu]);
    }
    return {counts.size(), static_cast<double>(most) / (static_cast<double>(w) * h)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("usage: png_check FILE.png WIDTH HEIGHT");
    const int want_w = std::atoi(argv[2]);
    const int want_h = std::atoi(argv[3]);
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) return Fail(std::string("cannot read ") + argv[1] + ": " + IMG_GetError());
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!image) return Fail(std::string("cannot convert ") + argv[1]);
    if (image->w != want_w || image->h != want_h) {
        return Fail(std::string(argv[1]) + " is " + std::to_string(image->w) + "x" +
                    std::to_string(image->h) + ", expected " + std::to_string(want_w) + "x" +
                    std::to_string(want_h));
    }
    const ColourStats whole = Measure(image, 0, 0, image->w, image->h);
    // The portrait game view sits in the middle third of a landscape window.
    const int view_w = image->h * 9 / 16;
    const ColourStats view = Measure(image, (image->w - view_w) / 2, 0, view_w, image->h);
    SDL_FreeSurface(image);
    std::cout << "png_check: " << whole.distinct << " colours; game view: " << view.distinct
              << " colours, commonest covers " << static_cast<int>(view.dominant_share * 100) << "%\n";
    if (whole.distinct < 32)
        return Fail("picture looks blank: only " + std::to_string(whole.distinct) + " colours");
    if (view.dominant_share > 0.9) return Fail("game view is nearly a single colour");
    return 0;
}
