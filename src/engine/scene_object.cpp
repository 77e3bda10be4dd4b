/*
 * Keeps the object tree and passes activity, lifetime and sequence requests from objects and
 * components on to the engine. World position, scale and rotation are not stored: they are worked
 * out on each call by walking up the parents, so a change to a parent shows in its subtree at
 * once. Adding, moving, reordering and switching objects report to the engine through TreeChanged.
 * SetActive and SetParent compare activeInHierarchy before and after the change, and call Activate
 * or Deactivate only when the effective state flipped.
 */
#include "engine/scene_object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/engine.hpp"

namespace quon::engine {

// ---- Component ----

Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

// The flag is stored before the engine is told, so isActiveAndEnabled already gives the new answer
// inside EnabledChanged. Setting the same value again reports nothing.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    engine().EnabledChanged(*this);
}

SequenceId Component::StartSequence(Sequence seq) {
    if (!object_->activeInHierarchy()) return 0;  // an inactive owner could never be resumed
    // Both pointers are handed over: StopAllSequences here finds the sequence by `this`, while the
    // object's own StopAllSequences finds it by object_.
    return engine().scheduler().Start(std::move(seq), object_, this);
}

void Component::StopSequence(SequenceId id) { engine().scheduler().Stop(id); }
void Component::StopAllSequences() { engine().scheduler().StopOwner(this); }
void Component::Destroy() { engine().Destroy(*this); }
const Clock& Component::time() const { return engine().clock(); }
const InputSnapshot& Component::input() const { return engine().input(); }

// ---- SceneObject ----

SceneObject::SceneObject(Engine& engine, std::string name, SceneObject* parent)
    : engine_(&engine), name_(std::move(name)), parent_(parent) {}

SceneObject::~SceneObject() = default;

// The root's name is left out, so root > Board > hero gives "Board/hero"; only the root itself
// returns its own name.
std::string SceneObject::path() const {
    if (!parent_) return name_;
    std::string above = parent_->parent_ ? parent_->path() + "/" : "";
    return above + name_;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject& SceneObject::AddChild(std::string name) {
    engine_->TreeChanged();
    children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*engine_, std::move(name), this)));
    return *children_.back();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Takes one name per round: "a/b" looks up "a", keeps "b", then looks up "b" with nothing left. A
// name that is not found makes `at` null and ends the loop.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (at && !path.empty()) {
        auto slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // `at` is still this object only when the path was empty, and that counts as not found.
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject& newParent, bool worldPositionStays) {
    if (!parent_) throw std::invalid_argument("the root object cannot be moved");
    if (newParent.IsChildOf(*this))
        throw std::invalid_argument("cannot move '" + path() + "' under its own subtree '" + newParent.path() + "'");
    if (&newParent == parent_) return;
    // World values depend on the parent chain, so they and the activity must be read before
    // parent_ changes.
    const Vec3 pos = position(), scale = worldScale();
    const float rot = rotation();
    const bool wasActive = activeInHierarchy();

    engine_->TreeChanged();
    auto& from = parent_->children_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still owned this object would
    // destroy it in the middle of its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;

    if (worldPositionStays) {
        const Vec3 ps = newParent.worldScale();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
        // Dividing by the new parent's scale keeps the size on screen: world scale 2 under a
        // parent of scale 4 becomes 0.5 locally. An axis where the parent's scale is 0 gets 0.
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        localRotation_ = rot - newParent.rotation();
        SetPosition(pos);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) engine_->Deactivate(*this);
    if (!wasActive && nowActive) engine_->Activate(*this);
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; }) - sib.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, int(sib.size()) - 1);
    engine_->TreeChanged();
    // Rotating shifts the objects in between by one and keeps their order: in a b c d, moving
    // index 1 to 3 gives a c d b, and moving 3 to 1 gives a d b c.
    if (from < to) std::rotate(sib.begin() + from, sib.begin() + from + 1, sib.begin() + to + 1);
    else if (to < from) std::rotate(sib.begin() + to, sib.begin() + from, sib.begin() + from + 1);
}

void SceneObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()) - 1);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    // Under an inactive parent both answers are false, so only the object's own flag changes and
    // the engine runs neither Activate nor Deactivate.
    const bool was = activeInHierarchy();
    active_ = active;
    engine_->TreeChanged();
    const bool now = activeInHierarchy();
    if (was && !now) engine_->Deactivate(*this);
    if (!was && now) engine_->Activate(*this);
}

void SceneObject::MarkPersistent() {
    if (!parent_) return;
    // A grandparent means the object is not yet at the top level. The move uses SetParent's
    // default, which keeps its world placement.
    if (parent_->parent_) SetParent(engine_->root());
    persistent_ = true;
}

void SceneObject::Destroy(float delay) { engine_->Destroy(*this, delay); }

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const double r = double(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {float(v.x * c - v.y * s), float(v.x * s + v.y * c)};
}
}  // namespace

Vec3 SceneObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 SceneObject::worldScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->worldScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

float SceneObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

// Scales, then rotates, then moves. With position (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    const Vec3 s = worldScale();
    const Vec2 r = Rotate({local.x * s.x, local.y * s.y}, rotation());
    const Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes TransformPoint in the opposite order: move, rotate back, divide by scale. An axis with
// scale 0 gives 0, so the original coordinate cannot be recovered there.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 p = position(), s = worldScale();
    const Vec2 r = Rotate({world.x - p.x, world.y - p.y}, -rotation());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(r.x, s.x), div(r.y, s.y), div(world.z - p.z, s.z)};
}

SequenceId SceneObject::StartSequence(Sequence seq) {
    if (!activeInHierarchy()) return 0;
    return engine_->scheduler().Start(std::move(seq), this, this);
}

void SceneObject::StopSequence(SequenceId id) { engine_->scheduler().Stop(id); }
void SceneObject::StopAllSequences() { engine_->scheduler().StopObject(this); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Set before Attached, because the component's engine() and object() go through this pointer.
    // The reference below is taken before the move empties `component`, and stays good since the
    // object itself does not move on the heap.
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    engine_->Attached(c);
}

SceneObject& AddSpriteChild(SceneObject& parent, std::string name, std::string sprite, int order) {
    SceneObject& child = parent.AddChild(std::move(name));
    SpriteLook look;
    look.name = std::move(sprite);
    look.sortingOrder = order;
    child.sprite = look;
    return child;
}

}  // namespace quon::engine
