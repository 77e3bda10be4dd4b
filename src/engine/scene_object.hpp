#pragma once
// Scene objects (a tree of named objects with a transform and optional looks) and the
// components (game behaviours) attached to them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/looks.hpp"
#include "engine/rect_transform.hpp"
#include "engine/sequence.hpp"

namespace quon::engine {

class Clock;
class Engine;
class InputSnapshot;
class SceneObject;

// A behaviour on a scene object. The engine calls the hooks in this order:
//   Awake (once, when first active; deferred to the end of a template or scene build),
//   OnEnable (each time it becomes active and enabled),
//   Start (once, before its first Update), Update (every frame while active and enabled),
//   OnDisable, OnDestroy (once, at the end of the frame it is destroyed).
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Sequences owned by this component: cancelled when it or its object goes away or inactive.
    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    void Destroy();  // removes this component at the end of the frame

    // Shortcuts to the engine's clock and this frame's input.
    const Clock& time() const;
    const InputSnapshot& input() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    bool enabled_ = true, awoken_ = false, live_ = false, started_ = false, destroyed_ = false;
};

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string path() const;  // "Board/hero", for messages

    // Hierarchy. Children are kept in sibling order: the last one is drawn on top.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject& AddChild(std::string name);
    SceneObject* FindChild(std::string_view name) const;  // direct child, first with that name
    SceneObject* Find(std::string_view path) const;       // "a/b/c" below this object
    // Moves this object under newParent (throws std::invalid_argument for its own subtree).
    void SetParent(SceneObject& newParent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject& ancestor) const;  // true for itself too
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // clamped
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Activity. Deactivating cancels the sequences of the whole subtree.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Persistent objects survive every scene load (moved to the top level if needed).
    bool persistent() const { return persistent_; }
    void MarkPersistent();

    // Destroyed at the end of this frame (delay 0) or of the frame when delay scaled seconds
    // have passed. Until then it stays fully usable; its components get no more Update.
    void Destroy(float delay = 0);
    bool destroyed() const { return destroyed_; }

    // Transform: position (z = depth, negative toward the viewer), scale, rotation in degrees
    // around z. World values go through every parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 worldScale() const;
    float rotation() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Optional looks; absent means the object shows nothing of that kind.
    std::optional<SpriteLook> sprite;
    std::optional<TextLook> text;
    std::optional<LineLook> line;
    std::optional<ParticleLook> particles;
    std::optional<AnimationLook> animation;
    std::optional<RectTransform> rect;  // makes it an interface widget when under a Canvas

    // Components.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then depth-first in sibling order; inactive objects skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;  // self first, then up
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Sequences owned by the object itself (not by one of its components).
    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();  // also those started by its components

private:
    friend class Engine;
    SceneObject(Engine& engine, std::string name, SceneObject* parent);
    void Attach(std::unique_ptr<Component> component);
    template <class T> void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    std::string name_;
    SceneObject* parent_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{}, localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool active_ = true, persistent_ = false, destroyed_ = false;
    bool gone_ = false;  // out of the tree in this end-of-frame pass, freed at its end
};

// For parts a template may leave out: a missing object (or one without a text) is let be.
inline void SetActive(SceneObject* object, bool on) {
    if (object != nullptr) {
        object->SetActive(on);
    }
}
inline void SetText(SceneObject* label, const std::string& text) {
    if (label != nullptr && label->text) {
        label->text->text = text;
    }
}
// Plays an animation state, giving the object an animation look when it has none.
inline void PlayAnimation(SceneObject* object, const char* state) {
    if (object != nullptr) {
        if (!object->animation) {
            object->animation.emplace();
        }
        object->animation->Play(state);
    }
}

// A child that shows one sprite at a sorting order: the usual part of a template.
SceneObject& AddSpriteChild(SceneObject& parent, std::string name, std::string sprite, int order);

// ---- templates ----

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void SceneObject::Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto& ch : children_) {
        ch->Collect(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    std::vector<T*> out;
    Collect(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy()) Collect(out, includeInactive, false);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return object_->GetComponent<T>(); }

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace quon::engine
