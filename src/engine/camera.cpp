/*
 * Converts between world units and window pixels, fits viewport boxes into the window, and lists
 * cameras with the engine while they are enabled.
 */
#include "engine/camera.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace quon::engine {

Vec2 CameraView::WorldToScreen(Vec3 world) const {
    const float ppu = pixelsPerUnit();
    // World y grows up and pixel y grows down, hence the minus. With a 1280 pixel high viewport at
    // y 0 and half-height 5, a unit is 128 pixels, so a point one unit above the centre lands at y
    // 512.
    return {viewport.x + viewport.width / 2 + (world.x - center.x) * ppu,
            viewport.y + viewport.height / 2 - (world.y - center.y) * ppu};
}

Vec3 CameraView::ScreenToWorld(Vec2 pixel) const {
    const float ppu = pixelsPerUnit();
    // A zero scale cannot be divided by, so every pixel maps to the centre.
    if (ppu == 0) return {center.x, center.y, 0};
    return {center.x + (pixel.x - viewport.x - viewport.width / 2) / ppu,
            center.y - (pixel.y - viewport.y - viewport.height / 2) / ppu, 0};
}

Rect FitViewport(Vec2 screen, float aspect) {
    if (screen.x <= 0 || screen.y <= 0 || aspect <= 0) return {0, 0, std::max(screen.x, 0.f), std::max(screen.y, 0.f)};
    if (screen.x / screen.y > aspect) {
        const float w = screen.y * aspect;
        return {(screen.x - w) / 2, 0, w, screen.y};
    }
    const float h = screen.x / aspect;
    return {0, (screen.y - h) / 2, screen.x, h};
}

Rect BoardViewport(Vec2 screen) {
    return screen.x > screen.y ? FitViewport(screen, kLandscapeBoardAspect) : FitViewport(screen);
}

CameraView Camera::view() const { return {object().position().xy(), orthographicSize, engine().viewport()}; }

void Camera::OnEnable() { engine().cameras_.push_back(this); }

void Camera::OnDisable() { std::erase(engine().cameras_, this); }

}  // namespace quon::engine
