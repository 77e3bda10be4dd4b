#pragma once
// Orthographic camera. Screen pixels have their origin at the window's top-left, y down;
// world units have y up.
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon::engine {

// The pure conversion: camera centre, half-height and the viewport (pixels) it draws into.
struct CameraView {
    Vec2 center;
    float orthographicSize = 5;  // half the visible height in world units
    Rect viewport{0, 0, 720, 1280};

    float aspect() const { return viewport.height > 0 ? viewport.width / viewport.height : 1; }
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const { return orthographicSize > 0 ? viewport.height / (2 * orthographicSize) : 0; }
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 pixel) const;  // z = 0
};

// The largest box of the given width/height aspect centred in the screen (the portrait board view).
Rect FitViewport(Vec2 screenSize, float aspect = 9.f / 16.f);
// The board's view in a window: the portrait 9:16 box in a portrait window; in a landscape one
// the full height at 9:10, which leaves room beside it for the counters and the skill bar.
inline constexpr float kLandscapeBoardAspect = 0.9f;
Rect BoardViewport(Vec2 screenSize);

// The camera component: its object's world position is the view centre. The first active camera
// created becomes the engine's main camera.
class Camera : public Component {
public:
    float orthographicSize = 5;

    CameraView view() const;  // uses the engine's viewport
    float aspect() const { return view().aspect(); }
    Vec2 WorldToScreen(Vec3 world) const { return view().WorldToScreen(world); }
    Vec3 ScreenToWorld(Vec2 pixel) const { return view().ScreenToWorld(pixel); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quon::engine
