// The window's drawing into a software surface, for the benches that time a drawn frame.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/engine.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/scene_renderer.hpp"
#include "content/motion.hpp"

namespace quon::bench {

struct Drawing {
    // First in, last out: the fonts stay open until the text cache is gone.
    struct Fonts {
        Fonts() { TTF_Init(); }
        ~Fonts() { TTF_Quit(); }
    } fonts;
    frontend::SurfacePtr surface;
    frontend::RendererPtr renderer;
    MotionLibrary motion;
    std::unique_ptr<frontend::SpriteCache> sprites;
    std::unique_ptr<frontend::TextCache> text;
    std::unique_ptr<frontend::SceneRenderer> scene;

    Drawing(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
        if (!renderer) {
            std::cerr << "bench: no software renderer: " << SDL_GetError() << '\n';
            std::exit(1);
        }
        ContentErrors errors;
        motion = MotionLibrary::Load(QUON_SOURCE_DIR "/content/animations.json", errors);
        Fresh();
    }
    // Caches as a first visit finds them: empty.
    void Fresh() {
        scene.reset();
        sprites = std::make_unique<frontend::SpriteCache>(renderer.get(), QUON_SOURCE_DIR "/content/sprites");
        text = std::make_unique<frontend::TextCache>(renderer.get(), frontend::LocateFont("").value_or(""));
        scene = std::make_unique<frontend::SceneRenderer>(renderer.get(), *sprites, *text, motion);
    }
    void Draw(const engine::Engine& engine) {
        SDL_RenderClear(renderer.get());
        scene->Draw(engine, static_cast<float>(engine::Engine::kHeadlessDt));
        SDL_RenderPresent(renderer.get());
        sprites->EndFrame();
    }
};

}  // namespace quon::bench
