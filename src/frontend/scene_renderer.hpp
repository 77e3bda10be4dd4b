#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/render_list.hpp"
#include "engine/engine.hpp"
#include "content/motion.hpp"
#include "frontend/particle_field.hpp"
#include "frontend/sprite_cache.hpp"
#include "frontend/sprite_draw.hpp"
#include "frontend/still_picture.hpp"
#include "frontend/text_cache.hpp"

namespace quon::frontend {

// Draws one frame of the engine's state: the backdrop around the portrait game view, the world
// seen by the main camera, then the interface canvases, all clipped to the game view.
class SceneRenderer {
public:
    // `motion` turns the objects' animation states into movement; it must outlive the renderer.
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text, const MotionLibrary& motion);

    // dt is the real time since the last frame; it only moves presentation (particles).
    void Draw(const engine::Engine& engine, float dt);

    // The renderer lost what was drawn into textures: the still picture is drawn anew.
    void TargetsLost() { still_picture_.Forget(); }
    // How many times the still looks (the world's, a menu's widgets) were drawn anew into their picture.
    int stillRedraws() const { return still_picture_.redraws(); }

private:
    // The window around the game view `box` and the glow line on its edge; the whole window
    // black when there is no backdrop.
    void DrawBackdrop(const SDL_Rect& box);
    // The game view's own background.
    void FillView(const SDL_Rect& box);
    // Where and how a world sprite is drawn this frame; none when it shows nothing in the view.
    std::optional<SpriteDraw> PlaceSprite(const engine::SceneObject& object, const engine::CameraView& camera,
                                          const SDL_Rect& view);
    // Whether a translucent draw is left out under kMaxViewCovers layers of its own picture, each
    // over a quarter of the view or more (the squares of many radars watching one board): each
    // would cost a pass over the view for next to nothing to see.
    bool Buried(const SpriteDraw& draw, const SDL_Rect& view);
    void DrawWorldText(const engine::SceneObject& object, const engine::CameraView& camera);
    void DrawLine(const engine::SceneObject& object, const engine::CameraView& camera, const SDL_Rect& view);
    void DrawParticles(const engine::SceneObject& object, const engine::CameraView& camera, float dt);
    // Where and how a widget's look is drawn this frame; none when it shows nothing.
    std::optional<LookDraw> PlaceWidget(const engine::CanvasDrawItem& item);
    std::optional<TextDraw> PlaceText(const engine::TextLook& look, const engine::Color& colour, float pixel_size,
                                      const engine::Rect& box, int wrap_width);
    SDL_Texture* Dot();
    SDL_Texture* Backdrop(int width, int height);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& text_;
    const MotionLibrary& motion_;
    ParticleField particles_;
    StillPicture still_picture_;
    std::vector<LookDraw> still_;  // this frame's still draws; a member, so its buffer is reused
    std::vector<LookDraw> widgets_, last_widgets_;  // this frame's widget draws and the last frame's
    std::map<std::string, int, std::less<>> covers_;  // this frame's translucent draws over much of the view, by picture
    TexturePtr dot_;
    TexturePtr backdrop_;
    int backdrop_w_ = 0;
    int backdrop_h_ = 0;
};

// How many layers of one translucent picture over much of the view are drawn in a frame.
inline constexpr int kMaxViewCovers = 32;

// Colours of the window around the game view and of the view's own background.
inline constexpr SDL_Color kBackdropTop{7, 9, 16, 255};
inline constexpr SDL_Color kBackdropBottom{14, 19, 32, 255};
inline constexpr SDL_Color kViewBackground{10, 14, 24, 255};
inline constexpr SDL_Color kViewFrame{56, 224, 255, 40};

}  // namespace quon::frontend
