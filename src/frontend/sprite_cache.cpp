#include "frontend/sprite_cache.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace quon::frontend {
namespace {

SurfacePtr Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return surface;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path sprites_dir)
    : renderer_(renderer), dir_(std::move(sprites_dir)) {}

const SpriteCache::Source* SpriteCache::Load(const std::string& name) {
  auto found = sources_.find(name);
  if (found != sources_.end()) return found->second.svg.empty() ? nullptr : &found->second;

  Source& source = sources_[name];
  const auto path = dir_ / (name + ".svg");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "quon: sprite \"" << name << "\" not found at " << path.string() << "; not drawn\n";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  SurfacePtr natural = Rasterise(text.str(), 0, 0);
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    std::cerr << "quon: sprite \"" << name << "\" at " << path.string()
              << " is not a readable SVG (" << IMG_GetError() << "); not drawn\n";
    return nullptr;
  }
  source.svg = text.str();
  source.size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
  return &source;
}

std::optional<SpriteSize> SpriteCache::Size(const std::string& name) {
  const Source* source = Load(name);
  if (!source) return std::nullopt;
  return source->size;
}

SDL_Texture* SpriteCache::Texture(const std::string& name, int w, int h) {
  const Source* source = Load(name);
  if (!source) return nullptr;
  w = std::clamp(w, 1, kMaxRasterSide);
  h = std::clamp(h, 1, kMaxRasterSide);
  const auto key = std::make_tuple(name, w, h);
  if (SDL_Texture* cached = textures_.Find(key)) return cached;

  // nanosvg scales uniformly by the smaller ratio of a given box, so ask by the larger side only.
  const bool by_width = w / source->size.w >= h / source->size.h;
  SurfacePtr surface = Rasterise(source->svg, by_width ? w : 0, by_width ? 0 : h);
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return textures_.Put(key, std::move(texture));
}

}  // namespace quon::frontend
