#include "frontend/scene_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/render_list.hpp"

namespace quon::frontend {
namespace {

using engine::Color;
using engine::LookKind;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Clamping makes a colour brightened past 1 saturate; without it the 8-bit cast would wrap to a
// dark value. 0.5 becomes 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The modulation stays on the texture until it is set again, and one texture serves several draws,
// so each draw has to set its own.
void ApplyTint(SDL_Texture* texture, const Color& tint) {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

SDL_Rect ClipRect(const Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
            static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
}

// Pixel-aligned box for an unrotated look: both edges rounded, so looks that share an edge in
// the world (floor tiles) share it on screen with neither gap nor overlap.
SDL_Rect SnapBox(float cx, float cy, float w, float h) {
    // Two tiles 10.5 wide centred at 5.25 and 15.75 have edges at 0, 10.5 and 21. These round to
    // 0, 11 and 21, so the tiles become 11 and 10 pixels wide and meet at 11.
    const int left = static_cast<int>(std::lround(cx - w / 2));
    const int top = static_cast<int>(std::lround(cy - h / 2));
    const int right = static_cast<int>(std::lround(cx + w / 2));
    const int bottom = static_cast<int>(std::lround(cy + h / 2));
    // The floor of one pixel keeps a very thin look visible when both its edges round to the same
    // pixel.
    return {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

// An upright draw into a pixel-aligned box, rasterised at the box's size.
void PlaceUpright(SpriteDraw& draw, const SDL_Rect& box) {
    draw.raster_w = box.w;
    draw.raster_h = box.h;
    draw.x = static_cast<float>(box.x);
    draw.y = static_cast<float>(box.y);
    draw.w = static_cast<float>(box.w);
    draw.h = static_cast<float>(box.h);
}

void Tint(SpriteDraw& draw, const Color& tint) {
    const SDL_Color c = ToSdl(tint);
    draw.r = c.r;
    draw.g = c.g;
    draw.b = c.b;
    draw.a = c.a;
}

// Whether a box of window pixels reaches into the view at all: what lies wholly outside it is
// neither placed nor rasterised.
bool Meets(float left, float top, float right, float bottom, const SDL_Rect& view) {
    return right > static_cast<float>(view.x) && left < static_cast<float>(view.x + view.w) &&
           bottom > static_cast<float>(view.y) && top < static_cast<float>(view.y + view.h);
}

bool OnView(const SpriteDraw& draw, const SDL_Rect& view) {
    if (draw.upright) return Meets(draw.x, draw.y, draw.x + draw.w, draw.y + draw.h, view);
    // Turned about its centre, it stays within the circle through its corners.
    const float cx = draw.x + draw.w / 2, cy = draw.y + draw.h / 2;
    const float reach = std::sqrt(draw.w * draw.w + draw.h * draw.h) / 2;
    return Meets(cx - reach, cy - reach, cx + reach, cy + reach, view);
}

// Whether an upright draw spreads over a quarter of the view or more: a layer that costs a
// pass over much of it.
bool SpreadsOverView(const SpriteDraw& draw, const SDL_Rect& view) {
    if (!draw.upright) return false;
    const float w = std::min(draw.x + draw.w, static_cast<float>(view.x + view.w)) - std::max(draw.x, static_cast<float>(view.x));
    const float h = std::min(draw.y + draw.h, static_cast<float>(view.y + view.h)) - std::max(draw.y, static_cast<float>(view.y));
    return w > 0 && h > 0 && 4 * w * h >= static_cast<float>(view.w) * static_cast<float>(view.h);
}

// Brightness leaves alpha alone and may push a channel above 1; the clamp in Channel deals with
// that later.
Color Posed(Color c, const Pose& pose) {
    return {c.r * pose.brightness, c.g * pose.brightness, c.b * pose.brightness, c.a * pose.alpha};
}

SDL_Vertex Vertex(Vec2 p, SDL_Color c) {
    return {{p.x, p.y}, c, {0, 0}};
}

// A thick polyline with mitred joins as a triangle strip; width and colour run from start to end.
void FillPolyline(SDL_Renderer* r, const std::vector<Vec2>& points, float w0, float w1, const Color& c0,
                  const Color& c1) {
    const std::size_t n = points.size();
    if (n < 2) return;
    std::vector<float> along(n, 0);
    // Distance from the start, not point number, drives the blend: points at 0, 1 and 4 along the
    // line get t of 0, 0.25 and 1.
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (points[i] - points[i - 1]).Length();
    // When all points coincide the length is zero, and dividing by 1 instead gives each of them
    // the start width and colour.
    const float total = along.back() > 0 ? along.back() : 1;

    // Unit vector at right angles to the segment, or zero when its two points coincide.
    auto normal = [&](std::size_t a, std::size_t b) {
        Vec2 d = points[b] - points[a];
        const float len = d.Length();
        return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
    };
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // An end point has one segment and uses its normal. An inner point adds the normals of
        // both neighbours, which points along the bisector of the join.
        Vec2 nrm = i == 0       ? normal(0, 1)
                   : i + 1 == n ? normal(n - 2, n - 1)
                                : normal(i - 1, i) + normal(i, i + 1);
        float miter = 1;
        if (i > 0 && i + 1 < n) {
            const float len = nrm.Length();
            // The normals cancel where the line doubles back on itself, leaving no direction to
            // normalise, so the incoming segment decides.
            if (len < 1e-4f) {
                nrm = normal(i - 1, i);
            } else {
                nrm = nrm * (1 / len);
                const Vec2 seg = normal(i - 1, i);
                const float cosine = nrm.x * seg.x + nrm.y * seg.y;
                // A join must be wider by one over the cosine of half the turn to keep the
                // stroke's width: a right angle has cosine 0.71 and gets 1.41. The cap of 2
                // applies from a turn of 120 degrees and stops sharp corners from growing spikes;
                // the floor keeps the divisor above zero.
                miter = std::min(1 / std::max(cosine, 0.25f), 2.0f);
            }
        }
        const float t = along[i] / total;
        const float half = (w0 + (w1 - w0) * t) * 0.5f * miter;
        const SDL_Color col = ToSdl(Mix(c0, c1, t));
        // Each point adds exactly two vertices, one per side, so point i owns vertices 2i and 2i +
        // 1. The indices below rely on this order.
        vertices.push_back(Vertex(points[i] + nrm * half, col));
        vertices.push_back(Vertex(points[i] - nrm * half, col));
    }
    std::vector<int> indices;
    indices.reserve(6 * (n - 1));
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = 2 * i;
        // Two triangles fill the quad between neighbouring points; the first segment uses 0, 1, 2
        // and 1, 3, 2.
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text,
                             const MotionLibrary& motion)
    : renderer_(renderer),
      sprites_(sprites),
      text_(text),
      motion_(motion),
      still_picture_(renderer, sprites, text, kViewBackground) {}

void SceneRenderer::Draw(const engine::Engine& engine, float dt) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const engine::Camera* camera = engine.mainCamera();
    // A scene without a camera is a menu screen: its canvas may use the whole window.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SDL_Rect clip = camera != nullptr ? ClipRect(engine.viewport()) : SDL_Rect{0, 0, outputWidth, outputHeight};
    DrawBackdrop(clip);

    std::vector<engine::WorldDrawItem> list;
    std::size_t first_live = 0;
    still_.clear();
    if (camera != nullptr) {
        list = engine::CollectWorldDrawList(engine.root());
        // Still looks join the picture only while nothing that moves is drawn under them, so the
        // drawing order stays as the list has it.
        const engine::CameraView cam = camera->view();
        for (; first_live < list.size(); ++first_live) {
            const engine::WorldDrawItem& item = list[first_live];
            if (item.kind != LookKind::Sprite || !item.object->sprite->still) break;
            if (std::optional<SpriteDraw> draw = PlaceSprite(*item.object, cam, clip)) still_.push_back(std::move(*draw));
        }
    }
    widgets_.clear();
    for (const engine::CanvasDrawItem& item : engine::CollectCanvasDrawList(engine)) {
        if (std::optional<LookDraw> draw = PlaceWidget(item)) widgets_.push_back(std::move(*draw));
    }
    // Widgets drawn as they were last frame join the picture too, over a world with nothing
    // moving: up to the first that changed, which is drawn with everything above it.
    std::size_t first_live_widget = 0;
    // A canvas over the whole window (the mission's in a landscape one) draws beside the view:
    // its widgets are drawn each frame, unclipped, rather than kept in the view's picture.
    const bool widgetsBeyondView = std::ranges::any_of(engine.canvases(), [](const engine::Canvas* c) {
        return c->wholeScreen && !c->letterbox;
    });
    if (first_live == list.size() && !widgetsBeyondView) {
        const auto [changed, _] = std::mismatch(widgets_.begin(), widgets_.end(), last_widgets_.begin(), last_widgets_.end());
        first_live_widget = static_cast<std::size_t>(changed - widgets_.begin());
        still_.insert(still_.end(), widgets_.begin(), changed);
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!still_picture_.Draw(still_, clip)) {
        FillView(clip);
        for (const LookDraw& draw : still_) PutLook(renderer_, sprites_, text_, draw);
    }
    if (camera != nullptr) {
        const engine::CameraView cam = camera->view();
        covers_.clear();
        for (std::size_t i = first_live; i < list.size(); ++i) {
            const engine::WorldDrawItem& item = list[i];
            switch (item.kind) {
                case LookKind::Sprite:
                    if (std::optional<SpriteDraw> draw = PlaceSprite(*item.object, cam, clip); draw && !Buried(*draw, clip))
                        PutSprite(renderer_, sprites_, *draw);
                    break;
                case LookKind::Text:
                    DrawWorldText(*item.object, cam);
                    break;
                case LookKind::Line:
                    DrawLine(*item.object, cam, clip);
                    break;
                case LookKind::Particles:
                    DrawParticles(*item.object, cam, dt);
                    break;
            }
        }
    }
    if (widgetsBeyondView) SDL_RenderSetClipRect(renderer_, nullptr);
    for (std::size_t i = first_live_widget; i < widgets_.size(); ++i) PutLook(renderer_, sprites_, text_, widgets_[i]);
    SDL_RenderSetClipRect(renderer_, nullptr);
    last_widgets_.swap(widgets_);

    particles_.EndFrame();
    sprites_.EndFrame();
    text_.EndFrame();
}

void SceneRenderer::DrawBackdrop(const SDL_Rect& box) {
    // The renderer's own size: every pixel of the window is drawn, so none is left from before.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (SDL_Texture* backdrop = Backdrop(width, height)) {
        // Only the bands around the view: copying the part the view covers is a wasted pass.
        const int left = std::clamp(box.x, 0, width), right = std::clamp(box.x + box.w, left, width);
        const int top = std::clamp(box.y, 0, height), bottom = std::clamp(box.y + box.h, top, height);
        const std::array<SDL_Rect, 4> bands{{{0, 0, width, top},
                                             {0, bottom, width, height - bottom},
                                             {0, top, left, bottom - top},
                                             {right, top, width - right, bottom - top}}};
        for (const SDL_Rect& band : bands) {
            // The backdrop has the window's size, so one rectangle serves as source and
            // destination and nothing is scaled.
            if (band.w > 0 && band.h > 0) SDL_RenderCopy(renderer_, backdrop, &band, &band);
        }
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // A faint glow line around the view keeps the portrait board from floating in the dark.
    SDL_SetRenderDrawColor(renderer_, kViewFrame.r, kViewFrame.g, kViewFrame.b, kViewFrame.a);
    // One pixel outside the view on each side, where filling the view does not paint over it.
    const SDL_Rect frame{box.x - 1, box.y - 1, box.w + 2, box.h + 2};
    SDL_RenderDrawRect(renderer_, &frame);
}

void SceneRenderer::FillView(const SDL_Rect& box) {
    // Filled unblended: the colour is opaque, and blending it costs a software renderer a pass.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kViewBackground.r, kViewBackground.g, kViewBackground.b,
                           kViewBackground.a);
    SDL_RenderFillRect(renderer_, &box);
    // The draws that follow expect blending, as set at the start of Draw.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SceneRenderer::Buried(const SpriteDraw& draw, const SDL_Rect& view) {
    if (!SpreadsOverView(draw, view)) return false;
    const SpriteCache::Found found = sprites_.Texture(draw.name, draw.raster_w, draw.raster_h);
    if (found.opaque && draw.a == 255) return false;
    return ++covers_[draw.name] > kMaxViewCovers;
}

std::optional<SpriteDraw> SceneRenderer::PlaceSprite(const SceneObject& object,
                                                     const engine::CameraView& camera, const SDL_Rect& view) {
    const engine::SpriteLook& look = *object.sprite;
    const auto size = sprites_.Size(look.name);
    if (!size) return std::nullopt;
    const Pose pose = motion_.PoseOf(object);
    const Color tint = Posed(look.tint, pose);
    Vec3 scale = object.worldScale();
    scale.x *= pose.scaleX;
    scale.y *= pose.scaleY;
    const float ppu = camera.pixelsPerUnit();
    const float w = size->w / 100 * std::abs(scale.x) * ppu;
    const float h = size->h / 100 * std::abs(scale.y) * ppu;
    if (w < 0.5f || h < 0.5f || tint.a <= 0) return std::nullopt;
    const Vec2 centre = camera.WorldToScreen(object.position() + Vec3{pose.x, pose.y, 0});
    const float angle = -(object.rotation() + pose.rotation);  // world turns counter-clockwise with y up

    SpriteDraw draw;
    draw.name = look.name;
    draw.flip = ((look.flipX != (scale.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) |
                ((look.flipY != (scale.y < 0)) ? SDL_FLIP_VERTICAL : 0);
    Tint(draw, tint);
    draw.upright = std::fmod(std::abs(angle), 360.0f) < 0.01f;
    if (draw.upright) {
        PlaceUpright(draw, SnapBox(centre.x, centre.y, w, h));
    } else {
        draw.raster_w = static_cast<int>(std::lround(w));
        draw.raster_h = static_cast<int>(std::lround(h));
        draw.x = centre.x - w / 2;
        draw.y = centre.y - h / 2;
        draw.w = w;
        draw.h = h;
        draw.angle = angle;
    }
    if (!OnView(draw, view)) return std::nullopt;
    return draw;
}

std::optional<TextDraw> SceneRenderer::PlaceText(const engine::TextLook& look, const Color& colour, float pixel_size,
                                                 const Rect& box, int wrap_width) {
    if (look.text.empty() || colour.a <= 0 || pixel_size < 1) return std::nullopt;
    TextDraw draw;
    draw.text = look.text;
    draw.pixel_size = static_cast<int>(std::lround(pixel_size));
    if (look.shrinkToFit && box.height > 0) draw.pixel_size = text_.FitSize(draw.text, draw.pixel_size, wrap_width, box.height);
    draw.wrap_width = wrap_width;
    draw.align = look.align;
    const TextTexture t = text_.Render(draw.text, draw.pixel_size, wrap_width, look.align);
    if (!t.texture) return std::nullopt;
    float x = box.x + (box.width - static_cast<float>(t.w)) / 2;
    if (look.align == engine::TextAlign::Left) x = box.x;
    if (look.align == engine::TextAlign::Right) x = box.x + box.width - static_cast<float>(t.w);
    const float y = box.y + (box.height - static_cast<float>(t.h)) / 2;
    draw.x = static_cast<int>(std::lround(x));
    draw.y = static_cast<int>(std::lround(y));
    draw.w = t.w;
    draw.h = t.h;
    // A soft drop shadow keeps light text readable over bright tiles. Its offset follows the
    // letters' size: a text of many lines is no larger a letter.
    draw.shadow_offset = std::max(1, static_cast<int>(pixel_size / 18));
    draw.shadow_a = Channel(colour.a * 0.55f);
    const SDL_Color c = ToSdl(colour);
    draw.r = c.r;
    draw.g = c.g;
    draw.b = c.b;
    draw.a = c.a;
    return draw;
}

void SceneRenderer::DrawWorldText(const SceneObject& object, const engine::CameraView& camera) {
    const engine::TextLook& look = *object.text;
    const Pose pose = motion_.PoseOf(object);
    // World text sizes are points at 100 px per unit, like sprites.
    const float pixels =
        look.fontSize / 100 * std::abs(object.worldScale().y * pose.scaleY) * camera.pixelsPerUnit();
    const Vec2 at = camera.WorldToScreen(object.position() + Vec3{pose.x, pose.y, 0});
    // A zero-width box at the anchor: centred text straddles it, left text starts there, right ends.
    const int wrap = static_cast<int>(look.wrapWidth * camera.pixelsPerUnit());
    if (std::optional<TextDraw> draw = PlaceText(look, Posed(look.color, pose), pixels, Rect{at.x, at.y, 0, 0}, wrap))
        PutText(renderer_, text_, *draw);
}

void SceneRenderer::DrawLine(const SceneObject& object, const engine::CameraView& camera, const SDL_Rect& view) {
    const engine::LineLook& look = *object.line;
    // A line of no width is hidden (an aim taken back): the hairline floor below is for thin ones.
    if (look.points.size() < 2 || (look.startWidth <= 0 && look.endWidth <= 0)) return;
    std::vector<Vec2> points;
    points.reserve(look.points.size());
    for (const Vec3& p : look.points)
        points.push_back(camera.WorldToScreen(look.worldSpace ? p : object.TransformPoint(p)));
    const float ppu = camera.pixelsPerUnit();
    const float w0 = std::max(look.startWidth * ppu, 1.0f);
    const float w1 = std::max(look.endWidth * ppu, 1.0f);
    // The glow is 2.6 times as wide, and a mitred join reaches twice as far again.
    const float reach = std::max(w0, w1) * 2.6f;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Vec2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!Meets(left - reach, top - reach, right + reach, bottom + reach, view)) return;
    const Pose pose = motion_.PoseOf(object);
    const Color c0 = Posed(look.startColor, pose), c1 = Posed(look.endColor, pose);
    // A wide faint underlay gives beams and links a glow without shaders.
    Color g0 = c0, g1 = c1;
    g0.a *= 0.22f;
    g1.a *= 0.22f;
    FillPolyline(renderer_, points, w0 * 2.6f, w1 * 2.6f, g0, g1);
    FillPolyline(renderer_, points, w0, w1, c0, c1);
}

SDL_Texture* SceneRenderer::Backdrop(int width, int height) {
    if (backdrop_ && backdrop_w_ == width && backdrop_h_ == height) return backdrop_.get();
    // The size is stored even if a step below fails. The empty backdrop_ then makes the next call
    // try again.
    backdrop_w_ = width;
    backdrop_h_ = height;
    // Made at the window's size and copied unblended and unscaled: cheap for every renderer,
    // the software one included.
    backdrop_.reset();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                      WindowPixelFormat(renderer_)));
    if (!surface) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        // Runs from 0 at the top row to 1 at the bottom one; a surface of a single row uses the
        // top colour and avoids dividing by zero.
        const float t = surface->h > 1 ? static_cast<float>(y) / static_cast<float>(surface->h - 1) : 0;
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        const Uint32 colour =
            SDL_MapRGBA(surface->format, mix(kBackdropTop.r, kBackdropBottom.r),
                        mix(kBackdropTop.g, kBackdropBottom.g), mix(kBackdropTop.b, kBackdropBottom.b), 255);
        // The pitch is in bytes and may exceed the width of a row, so the row is found through a
        // byte pointer before it is treated as 32-bit pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        std::fill(row, row + surface->w, colour);
    }
    backdrop_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (backdrop_) SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    return backdrop_.get();
}

// Soft round spot for particles without a sprite, built on first use and then kept. It is white so
// that the tint alone decides its colour.
SDL_Texture* SceneRenderer::Dot() {
    if (dot_) return dot_.get();
    constexpr int kSide = 64;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            // Measures from pixel centres on a scale of -1 to 1, so the outermost columns sit at
            // about -0.98 and 0.98 and the spot is symmetrical.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
            const float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The smoothstep curve flattens the fade at the centre and at the rim, so no hard edge
            // shows. Halfway out, fall is 0.5 and alpha is 128.
            row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, Channel(fall * fall * (3 - 2 * fall)));
        }
    }
    dot_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (dot_) SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
    return dot_.get();
}

void SceneRenderer::DrawParticles(const SceneObject& object, const engine::CameraView& camera, float dt) {
    const engine::ParticleLook& look = *object.particles;
    // Drawing is what advances an emitter, so each one should be drawn once a frame or its
    // particles run too fast.
    const auto& live = particles_.Update(object, dt);
    const float ppu = camera.pixelsPerUnit();
    const auto sprite_size = look.sprite.empty() ? std::nullopt : sprites_.Size(look.sprite);
    for (const Particle& p : live) {
        // Falls from 1 at birth towards 0. Update has already removed particles that reached their
        // lifetime, so it stays above zero.
        const float life = 1 - p.age / p.lifetime;
        const Vec2 at = camera.WorldToScreen(p.position);
        Color c = look.color;
        c.a *= life;
        // Shrinks to half size over its life: a size of 0.2 at 50 pixels per unit goes from 10
        // pixels towards 5.
        float w = p.size * ppu * (0.5f + 0.5f * life);
        float h = w;
        SDL_Texture* texture = nullptr;
        if (sprite_size) {
            // A sprite particle takes its size from the image, not from the random p.size.
            w = sprite_size->w / 100 * ppu * (0.5f + 0.5f * life);
            h = sprite_size->h / 100 * ppu * (0.5f + 0.5f * life);
            texture =
                sprites_
                    .Texture(look.sprite, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)))
                    .texture;
        } else {
            texture = Dot();
        }
        if (!texture) continue;
        ApplyTint(texture, c);
        // Fractional coordinates let slow particles glide where whole pixels would make them step.
        const SDL_FRect box{at.x - w / 2, at.y - h / 2, w, h};
        SDL_RenderCopyF(renderer_, texture, nullptr, &box);
    }
}

std::optional<LookDraw> SceneRenderer::PlaceWidget(const engine::CanvasDrawItem& item) {
    const SceneObject& object = *item.object;
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas) return std::nullopt;
    const Pose pose = motion_.PoseOf(object);
    const float units = canvas->scaleFactor();
    const Color tint = Posed(item.tint, pose);
    // The pose scales the widget about its centre and moves it in reference pixels (y up).
    Rect r = item.screenRect;
    const Vec2 middle = r.center() + Vec2{pose.x * units, -pose.y * units};
    r.width *= std::abs(pose.scaleX);
    r.height *= std::abs(pose.scaleY);
    r.x = middle.x - r.width / 2;
    r.y = middle.y - r.height / 2;
    if (item.kind == LookKind::Sprite) {
        const engine::SpriteLook& look = *object.sprite;
        const auto size = sprites_.Size(look.name);
        if (!size || r.width < 0.5f || r.height < 0.5f || tint.a <= 0) return std::nullopt;
        Rect box = r;
        if (look.preserveAspect) {
            const float fit = std::min(r.width / size->w, r.height / size->h);
            box.width = size->w * fit;
            box.height = size->h * fit;
            box.x = r.x + (r.width - box.width) / 2;
            box.y = r.y + (r.height - box.height) / 2;
        }
        SpriteDraw draw;
        draw.name = look.name;
        draw.flip = (look.flipX ? SDL_FLIP_HORIZONTAL : 0) | (look.flipY ? SDL_FLIP_VERTICAL : 0);
        Tint(draw, tint);
        PlaceUpright(draw, SnapBox(box.x + box.width / 2, box.y + box.height / 2, box.width, box.height));
        return draw;
    }
    const engine::TextLook& look = *object.text;
    return PlaceText(look, tint, look.fontSize * units * std::abs(pose.scaleY), r, static_cast<int>(r.width));
}

}  // namespace quon::frontend
