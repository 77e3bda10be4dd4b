// The board's connection lines: each key to the door it opens, in a colour and lock shape of
// its own; each wall trap to its gun; the exit sensor to the exit.

#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "entities/board_effects.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_kinds.hpp"
#include "mission/board_view.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "rules/entity_kind.hpp"

namespace quon {

namespace {

using engine::SceneObject;
using engine::Vec3;

// The wait before a link is drawn. The sequences below look up the views and compare the load
// generation after it, not before.
constexpr float kDrawDelay = 0.15f;
constexpr float kLineWidth = 0.1f;
constexpr float kLineDepth = 2.1f;  // toward the viewer from the tiles
constexpr float kGunDepth = 0.01f;
// Multiples of half a cell: 0.96 stops just inside the cell's edge, 1.04 just beyond it.
// ThreePointLine picks between them by direction and kind of line.
constexpr float kNear = 0.96f;      // half rows or columns: the edge on the near side
constexpr float kFar = 1.04f;
constexpr engine::Color kLineColor = engine::Color::Rgb8(255, 255, 255, 90);

// Gives a key or door image its lock shape and colour and makes it visible. A null mark, or one
// without a sprite, is skipped, so callers pass the images unchecked.
void Mark(SceneObject* mark, const std::string& sprite, engine::Color tint) {
    if (mark == nullptr || !mark->sprite) {
        return;
    }
    mark->sprite->name = sprite;
    mark->sprite->tint = tint;
    mark->sprite->visible = true;
}

}  // namespace

// Takes world points. The line is a child of the parent, and its look keeps the points as given,
// while the particle path is converted to the line's own space first.
SceneObject& BoardView::DrawLinkLine(SceneObject& parent, const std::vector<Vec3>& points, bool trapLine) {
    SceneObject& line = parent.AddChild(trapLine ? "trapLine" : "connectionLine");
    engine::LineLook look;
    look.points = points;
    look.startWidth = look.endWidth = kLineWidth;
    look.startColor = look.endColor = kLineColor;
    look.material = trapLine ? "connectionTrapMaterial" : "connectionMaterial";
    look.sortingOrder = looks::kLinkLineOrder;
    line.line = look;
    auto& stream = line.AddComponent<ConnectParticleEmitter>();
    stream.connectParticlePrefab = trapLine ? "link_dot_trap" : "link_dot";
    std::vector<Vec3> local;
    for (const Vec3& p : points) {
        local.push_back(line.InverseTransformPoint(p));
    }
    stream.SetPath(std::move(local));
    // Key and sensor lines get a dot at their start, corner and end; a trap line is a single
    // straight run and gets none.
    if (!trapLine) {
        for (const Vec3& p : points) {
            SceneObject& joint = line.AddChild("wireJoint");
            engine::SpriteLook dot;
            dot.name = "wire_joint";
            dot.sortingOrder = looks::kLinkLineOrder;
            joint.sprite = dot;
            joint.SetPosition(p);
        }
    }
    return line;
}

// Builds an L-shaped path in world space: along the source's row to the target's column, then
// along that column to the target. A target in the source's own column counts as lying to the
// right.
std::vector<Vec3> BoardView::ThreePointLine(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                                                  std::int32_t toY, bool keyLine) const {
    const float halfRow = 0.5f * mission_.yScale;
    const float halfColumn = 0.5f * mission_.xScale;
    // A key line meets its door on the side facing the key; a sensor line passes the exit's
    // left edge when the exit lies to the left.
    const bool left = toX < fromX;
    // Key in column 2, door in column 6: the side is -1.04 half columns, just past the door's left
    // edge. Key in 6, door in 2: it is +0.96, just inside the right edge. A sensor line swaps the
    // two cases.
    const float side = (keyLine ? (left ? kNear : -kFar) : (left ? -kFar : kNear)) * halfColumn;
    const Vec3 down{0, -kNear * halfRow, -kLineDepth};
    const Vec3 across{side, 0, 0};
    const Vec3 toward{0, 0, -kLineDepth};
    // The first two points share the row and the downward offset, the last two share the column
    // and the sideways offset, which keeps both legs straight. Each point gets the depth once,
    // from down or from toward.
    return {TileWorldPosition(fromX, fromY) + down, TileWorldPosition(toX, fromY) + down + across,
            TileWorldPosition(toX, toY) + across + toward};
}

engine::Sequence BoardView::DrawKeyTileConnection(std::int32_t key, std::int32_t tile) {
    // Noted before the wait and compared after it: if another map was loaded meanwhile, the two
    // indices would name entities of a different board, so the sequence ends without drawing.
    const std::uint64_t generation = mission_.LoadGeneration();
    co_await engine::Wait(kDrawDelay);
    Droid* keyView = EntityView(key);
    Droid* door = EntityView(tile);
    if (generation != mission_.LoadGeneration() || keyView == nullptr || door == nullptr || mission_.ninjaPrefabs == nullptr ||
        KindOf(keyView->entity()).keyLook != KeyLook::mark) {
        co_return;
    }
    // The colour, the key's shape and the door's shape are read before IncrementKeyColor, so that
    // both ends of a link match. Advancing earlier would give the door the next link's look.
    const engine::Color colour = mission_.ninjaPrefabs->GetKeyColorColor();
    Mark(keyView->keyImage, mission_.ninjaPrefabs->GetKeyColorDroid(), colour);
    engine::SetActive(keyView->keyImage, true);
    Mark(door->keyOpenImage, mission_.ninjaPrefabs->GetKeyColor(), colour);
    mission_.ninjaPrefabs->IncrementKeyColor();
    DrawLinkLine(keyView->object(), ThreePointLine(keyView->GetX(), keyView->GetY(), door->GetX(), door->GetY(), true),
                 false);
}

// The counterpart of DrawKeyTileConnection for entities whose key look is a stream. It marks both
// ends the same way and takes its colour from the same counter, but attaches a particle stream to
// the droid instead of drawing a fixed line.
engine::Sequence BoardView::DrawDroidTileConnection(std::int32_t key, std::int32_t tile) {
    const std::uint64_t generation = mission_.LoadGeneration();
    co_await engine::Wait(kDrawDelay);
    Droid* droid = EntityView(key);
    Droid* door = EntityView(tile);
    if (generation != mission_.LoadGeneration() || droid == nullptr || door == nullptr || mission_.ninjaPrefabs == nullptr ||
        KindOf(droid->entity()).keyLook != KeyLook::stream) {
        co_return;
    }
    const engine::Color colour = mission_.ninjaPrefabs->GetKeyColorColor();
    Mark(droid->keyImage, mission_.ninjaPrefabs->GetKeyColorDroid(), colour);
    Mark(door->keyOpenImage, mission_.ninjaPrefabs->GetKeyColor(), colour);
    mission_.ninjaPrefabs->IncrementKeyColor();
    AttachDroidStream(*droid, *door);
}

// The end point is the door's position at this moment. The pointer kept in tileConnection is how
// RestoreDroidStreams tells that a droid already has its stream.
void BoardView::AttachDroidStream(Droid& droid, const Droid& door) {
    SceneObject& stream = droid.object().AddChild("droidTileConnectionSystem");
    auto& link = stream.AddComponent<ConnDrTl>();
    link.connectionVFX = "link_dot";
    link.endPoint = door.object().position();
    droid.tileConnection = &link;
}

// A hack shuts a droid's stream down; a rewind to before the hack gives the droid its key back,
// and the stream with it.
void BoardView::RestoreDroidStreams() {
    // Droids that still have a stream are passed over, so repeated calls do not stack streams. The
    // key marks and the colour counter are left alone, and the link keeps the look it was given
    // before.
    for (const EntityState& e : mission_.State().entities) {
        const EntitySpec& spec = mission_.State().SpecOf(e);
        Droid* droid = EntityView(e.index);
        if (droid == nullptr || droid->tileConnection != nullptr || e.values.isHacked || !spec.linkedDoor ||
            KindOf(e).keyLook != KeyLook::stream) {
            continue;
        }
        if (const Droid* door = EntityView(*spec.linkedDoor)) {
            AttachDroidStream(*droid, *door);
        }
    }
}

engine::Sequence BoardView::DrawTrapGunConnections() {
    const std::uint64_t generation = mission_.LoadGeneration();
    co_await engine::Wait(kDrawDelay);
    if (generation != mission_.LoadGeneration()) {
        co_return;
    }
    for (const EntityState& e : mission_.State().entities) {
        const Droid* view = EntityView(e.index);
        // An empty result means there is no gun to draw for this entity, which also covers an
        // entity without a view.
        const std::optional<bool> gunRight = view != nullptr ? view->GunOnTheRight() : std::nullopt;
        if (!gunRight) {
            continue;
        }
        // The gun sits in the border column of the trap's own row: with xLen 9, column 8 on the
        // right or column 0 on the left.
        const std::int32_t gunX = *gunRight ? mission_.xLen - 1 : 0;
        // Where the map placed it: a wall trap never leaves its cell.
        const EntitySpec& spec = mission_.State().SpecOf(e);
        SceneObject* gunTile = TileAt(gunX, spec.y);
        SceneObject* trapTile = TileAt(spec.x, spec.y);
        if (gunTile == nullptr || trapTile == nullptr) {
            continue;
        }
        SceneObject& gun = engine::AddSpriteChild(*gunTile, "trapGun", "trap_gun", looks::kEntityOrder);
        gun.SetPosition(gunTile->position() + Vec3{0, 0, -kGunDepth});
        // The left gun is the same sprite mirrored by a negative x scale.
        gun.SetLocalScale({*gunRight ? 1.0f : -1.0f, 1, 1});
        // Along the lower edge of the trap's row, from the trap to its gun.
        const auto edge = [this](std::int32_t x, std::int32_t y) {
            // The midpoint between the centres of rows y and y + 1 is the border between them.
            // Both ends use the trap's row, so the line is level.
            return (TileWorldPosition(x, y) + TileWorldPosition(x, y + 1)) * 0.5f + Vec3{0, 0, -kLineDepth};
        };
        DrawLinkLine(*trapTile, {edge(spec.x, spec.y), edge(gunX, spec.y)}, true);
    }
}

// The sensor's view is handed in, so there is no wait and no generation check here. The map named
// "tu1" gets no line.
void BoardView::DrawSensorExitConnect(const Droid& sensor) {
    if (mission_.mapDescription && mission_.mapDescription->name == "tu1") {
        return;
    }
    DrawLinkLine(sensor.object(), ThreePointLine(sensor.GetX(), sensor.GetY(), mission_.ExitX, mission_.ExitY, false), false);
}

void BoardView::DrawKeyLinks() {
    // Both sequences are started for each link, and the key's look decides which one draws: mark
    // for the first, stream for the second. The other returns without touching the colour counter.
    // mapDescription must be set before this is called.
    for (const KeyTileConnection& link : mission_.mapDescription->keyTileConnections) {
        mission_.StartSequence(DrawKeyTileConnection(link.key, link.tile));
        mission_.StartSequence(DrawDroidTileConnection(link.key, link.tile));
    }
    mission_.StartSequence(DrawTrapGunConnections());
}

}  // namespace quon
