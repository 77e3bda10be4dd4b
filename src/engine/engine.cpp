/*
 * Drives a tree of objects frame by frame and takes each component through waking, starting,
 * updating, switching off and destruction. New components pass through awaitingAwake_ and then
 * awaitingStart_; Destroy only marks and queues, and the freeing waits for the end of the frame.
 * Hooks may add, switch or destroy things while a pass is running, so the passes work on copied or
 * swapped-out lists, walk by index, and test state again before each call. The live lists are a
 * cache that TreeChanged makes stale and GatherLive rebuilds. Before anything is freed, its
 * sequences are stopped and Forget removes the engine's pointers to it.
 */
#include "engine/engine.hpp"

#include <algorithm>

namespace quon::engine {

Engine::Engine(EngineOptions options)
    : audio_(options.audio ? std::move(options.audio) : std::make_unique<RecordingAudio>()),
      preferences_(options.preferences ? std::move(options.preferences) : std::make_unique<MemoryPreferences>()),
      dataFolder_(options.dataFolder ? std::move(options.dataFolder) : std::make_unique<MemoryDataFolder>()),
      analytics_(options.analytics ? std::move(options.analytics) : std::make_unique<RecordingAnalytics>()),
      seed_(options.seed),
      random_(options.seed),
      platform_(options.platform),
      backgroundThreads_(options.backgroundThreads),
      root_(new SceneObject(*this, "", nullptr)) {
    // Also writes the size into input_, so code that reads the snapshot before the first Frame
    // sees the same size.
    SetScreen(options.screenSize);
}

// Looks at the root again after each object, so top-level objects added by an OnDestroy are torn
// down as well.
Engine::~Engine() {
    // Tear the scene down with its hooks while every service still exists.
    while (!root_->children().empty()) DestroyTogether({root_->children().back().get()});
    // Ends the sequences that were not tied to any of those objects.
    scheduler_.StopAll();
}

Engine::BuildGuard::~BuildGuard() {
    // Guards nest, and only the outermost flushes: a template built inside a scene takes the count
    // from 1 to 2 and back to 1, and waking waits for the scene's own guard.
    if (--e_.building_ == 0) e_.FlushAwake();
}

// ---- frame ----

void Engine::Frame(double realDt) {
    clock_.Advance(realDt);
    input_ = inputQueue_.NextSnapshot(input_, clock_.realTime());
    // Only a changed size resets the view, so a viewport given explicitly to SetScreen lasts until
    // the window is resized.
    if (input_.screenSize() != screenSize_) SetScreen(input_.screenSize());
    // Comes before RunStarts, so a component that a widget handler creates can have its Start and
    // first Update in this same frame.
    ui_.Process(*this);
    RunStarts();
    RunUpdates();
    scheduler_.Tick();
    AdvanceAnimations(clock_.deltaTime());
    EndOfFrameDestroys();
    LoadPendingScene();
    // Asked last, so changes made anywhere in the frame, scene building included, are saved
    // together.
    if (preferences_->dirty()) {
        IoResult saved = preferences_->Save();
        if (!saved) lastServiceError_ = saved.error;
    }
}

// Repeats until a pass starts nothing. If A's Start creates B, the first pass starts A, the second
// B, and the third finds none and ends the loop.
void Engine::RunStarts() {
    // A Start may create components whose Start is due this frame as well.
    for (bool any = true; any;) {
        any = false;
        std::vector<Component*> due;
        for (Component* c : awaitingStart_)
            if (c->live_ && !c->started_) due.push_back(c);
        // The due ones leave the queue before any hook runs, because a Start may append to it.
        // Those not live stay queued for a later frame.
        std::erase_if(awaitingStart_, [](Component* c) { return c->live_ && !c->started_; });
        for (Component* c : due) {
            if (c->started_) continue;
            if (!c->live_) {
                // An earlier Start switched it off: it starts once it is live again.
                awaitingStart_.push_back(c);
                continue;
            }
            c->started_ = true;
            any = true;
            c->Start();
        }
    }
}

namespace {
// Destroy marks only the object it is given, so the ancestors have to be asked too.
bool Doomed(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->destroyed()) return true;
    return false;
}

// Parents come before their children. An inactive object hides its whole subtree, while the doomed
// flag is handed down so that descendants of a destroyed object are listed but their components
// are not.
void CollectLive(SceneObject& o, bool doomed, std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
    if (!o.activeSelf()) return;
    objects.push_back(&o);
    doomed = doomed || o.destroyed();
    if (!doomed)
        for (auto& c : o.components()) components.push_back(c.get());
    for (auto& ch : o.children()) CollectLive(*ch, doomed, objects, components);
}

// Unlike ActiveSubtree, takes inactive descendants too: destroying an object frees them all.
template <class Object>
void Subtree(SceneObject& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.children().size(); ++i) Subtree(*o.children()[i], out);
}

// What deactivating o switches off: o and every descendant reached through active objects.
void ActiveSubtree(const SceneObject& o, std::vector<const SceneObject*>& out) {
    out.push_back(&o);
    for (auto& ch : o.children())
        if (ch->activeSelf()) ActiveSubtree(*ch, out);
}
}  // namespace

void Engine::GatherLive() {
    if (!liveStale_) return;
    liveObjects_.clear();
    liveComponents_.clear();
    CollectLive(*root_, false, liveObjects_, liveComponents_);
    liveStale_ = false;
}

void Engine::RunUpdates() {
    // Destroys wait for the end of the frame, so these pointers stay valid through the pass.
    GatherLive();
    updating_.assign(liveComponents_.begin(), liveComponents_.end());
    // An earlier Update in this pass may have switched off or destroyed this component or
    // something above it, so its state is read just before the call.
    for (Component* c : updating_)
        if (c->started_ && c->live_ && !c->destroyed_ && !Doomed(c->object())) c->Update();
}

// Gathers again because the updates may have changed the tree. The step is scaled time: 0.5 s at
// speed 2 adds 1 to stateTime, and a time scale of 0 holds animations still.
void Engine::AdvanceAnimations(float dt) {
    GatherLive();
    for (SceneObject* o : liveObjects_)
        if (o->animation) o->animation->stateTime += dt * o->animation->speed;
}

// ---- component lifecycle ----

void Engine::Attached(Component& c) {
    TreeChanged();
    awaitingAwake_.push_back(&c);
    if (building_ == 0) FlushAwake();
}

void Engine::FlushAwake() {
    while (!awaitingAwake_.empty()) {
        std::vector<Component*> batch;
        // An Awake may attach components, which fill this queue and can flush it from inside; with
        // the batch moved out, neither disturbs the loop below. A component woken meanwhile by an
        // activation is skipped through awoken_.
        batch.swap(awaitingAwake_);
        // Inactive ones wake when their object is activated.
        for (Component* c : batch)
            if (!c->awoken_ && c->object().activeInHierarchy()) Wake(*c);
    }
}

void Engine::Wake(Component& c) {
    // Set before the hook, so that an activation from inside Awake cannot wake the component
    // twice.
    c.awoken_ = true;
    awaitingStart_.push_back(&c);
    c.Awake();
    // Awake may have disabled or destroyed the component, or switched its object off. It may also
    // have disabled and re-enabled it, in which case EnabledChanged has already called OnEnable
    // and live_ prevents a second call.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && c.object().activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    }
}

void Engine::EnabledChanged(Component& c) {
    // Before waking, the new setting is only stored; Wake reads enabled_ later.
    if (!c.awoken_) return;
    if (c.enabled_ && !c.live_ && c.object().activeInHierarchy()) {
        c.live_ = true;
        c.OnEnable();
    } else if (!c.enabled_ && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

void Engine::Activate(SceneObject& o) {
    // Walks by index because a hook may add components and so move the list's storage.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (!c.awoken_) {
            if (building_ > 0) {
                // A component attached during this build is already queued, whereas one dropped by
                // an earlier flush for being inactive is not. The search avoids a double entry.
                if (std::find(awaitingAwake_.begin(), awaitingAwake_.end(), &c) == awaitingAwake_.end())
                    awaitingAwake_.push_back(&c);
            } else {
                Wake(c);
            }
        } else if (c.enabled_ && !c.live_ && !c.destroyed_) {
            c.live_ = true;
            c.OnEnable();
        }
        if (!o.activeInHierarchy()) return;  // a hook switched it off again
    }
    for (std::size_t i = 0; i < o.children().size(); ++i) {
        SceneObject& ch = *o.children()[i];
        if (ch.activeSelf()) Activate(ch);
    }
}

void Engine::Deactivate(SceneObject& o) {
    std::vector<const SceneObject*> subtree;
    ActiveSubtree(o, subtree);
    // Stopping first also means that a sequence started by an OnDisable is not ended by this call.
    scheduler_.StopObjects(std::move(subtree));  // before any OnDisable
    DisableComponents(o);
}

void Engine::DisableComponents(SceneObject& o) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.live_) {
            // Cleared before the hook, so that switching the component off again from inside
            // OnDisable does not repeat it.
            c.live_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < o.children().size(); ++i) {
        SceneObject& ch = *o.children()[i];
        // Children already switched off had their OnDisable at that time.
        if (ch.activeSelf()) DisableComponents(ch);
    }
}

// ---- objects ----

SceneObject& Engine::CreateObject(std::string name) { return root_->AddChild(std::move(name)); }

SceneObject& Engine::CreateObject(std::string name, SceneObject& parent) { return parent.AddChild(std::move(name)); }

SceneObject& Engine::Instantiate(std::string_view templateName, SceneObject& parent, Vec3 position) {
    return templates_.Instantiate(templateName, parent, position);
}

SceneObject* Engine::FindObject(std::string_view name) {
    std::vector<SceneObject*> stack{root_.get()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (o != root_.get() && o->name() == name) return o;
        // Pushed in reverse so that the first child is popped first: with A holding A1 and then B,
        // the order is A, A1, B.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

void Engine::Destroy(SceneObject& o, float delay) {
    if (&o == root_.get() || o.destroyed_ || o.gone_) return;
    if (delay > 0) {
        // Stored as a due time on the scaled clock: a delay of 2 asked for at 10 falls due at 12,
        // and waits longer while the game is slowed. The object is not marked yet, so it can still
        // be destroyed sooner.
        delayed_.push_back({&o, clock_.time() + delay});
        return;
    }
    o.destroyed_ = true;
    doomed_.push_back(&o);
    TreeChanged();
}

void Engine::Destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    doomedComponents_.push_back(&c);
}

void Engine::EndOfFrameDestroys() {
    for (auto& d : delayed_) {
        // The small slack counts time summed from many frame steps as due when rounding leaves it
        // just short.
        if (d.object && clock_.time() + 1e-6 >= d.at) {
            Destroy(*d.object);
            d.object = nullptr;
        }
    }
    std::erase_if(delayed_, [](const DelayedDestroy& d) { return !d.object; });
    // OnDestroy hooks may destroy more; keep going until nothing is left. The objects asked for
    // so far go together.
    while (!doomedComponents_.empty() || !doomed_.empty()) {
        if (!doomedComponents_.empty()) {
            Component* c = doomedComponents_.front();
            doomedComponents_.erase(doomedComponents_.begin());
            DestroyNow(*c);
        } else {
            std::vector<SceneObject*> batch;
            // Objects that hooks destroy during this batch collect in the emptied list and go in
            // the next turn.
            batch.swap(doomed_);
            DestroyTogether(batch);
        }
    }
}

namespace {
bool HasComponents(const std::vector<SceneObject*>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](SceneObject* x) { return !x->components().empty(); });
}
}  // namespace

void Engine::DestroyTogether(const std::vector<SceneObject*>& batch) {
    TreeChanged();
    // One walk of the sequences for the whole batch before any hook runs...
    std::vector<const SceneObject*> stopping;
    for (SceneObject* o : batch) Subtree(*o, stopping);
    scheduler_.StopObjects(std::move(stopping));

    // Owns everything unlinked until the function returns, so pointers in the batch stay valid
    // while later hooks run.
    std::vector<std::unique_ptr<SceneObject>> gone;
    // Objects without components run no hooks: they leave their parents in one sweep per parent
    // just before the next hook runs, which cannot tell, so siblings shift once, not once each.
    std::vector<SceneObject*> sweepParents;
    auto sweep = [&] {
        for (SceneObject* parent : sweepParents) TakeGoneChildren(*parent, gone);
        sweepParents.clear();
    };
    std::vector<SceneObject*> all;
    for (SceneObject* o : batch) {
        // With A and its child B both in the batch, A's turn marks B as gone, and B must not be
        // handled twice.
        if (o->gone_) continue;  // went with an ancestor earlier in the batch
        o->destroyed_ = true;
        all.clear();
        Subtree(*o, all);
        const bool hooks = HasComponents(all);
        if (hooks) {
            sweep();
            // In an inactive object, components had their OnDisable when it was switched off.
            if (o->activeInHierarchy()) DisableComponents(*o);
            for (SceneObject* x : all)
                for (std::size_t i = 0; i < x->components().size(); ++i) {
                    Component& c = *x->components()[i];
                    // A component that never woke gets no OnDestroy either.
                    if (c.awoken_) c.OnDestroy();
                }
            // Hooks may have added objects: they go too.
            all.clear();
            Subtree(*o, all);
        }
        for (SceneObject* x : all) x->gone_ = true;
        if (hooks) {
            auto& siblings = o->parent()->children_;
            // Searched for only now, as the hooks may have changed the list of siblings.
            auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == o; });
            gone.push_back(std::move(*it));
            siblings.erase(it);
        } else if (std::find(sweepParents.begin(), sweepParents.end(), o->parent()) == sweepParents.end()) {
            sweepParents.push_back(o->parent());
        }
    }
    sweep();

    // ...and one more for what the hooks started, before anything is freed: a coroutine frame
    // may still refer to its component.
    all.clear();
    for (auto& g : gone) Subtree(*g, all);
    scheduler_.StopObjects(std::vector<const SceneObject*>(all.begin(), all.end()));
    // Must come before gone is released on return, since the engine's lists and the interface
    // input still hold these addresses.
    for (SceneObject* x : all) {
        for (auto& c : x->components()) Forget(*c);
        Forget(*x);
    }
}

// Closes the gaps in one pass and keeps the order: of A, B, C, D with B and D gone, C moves to
// place 1 and the list shrinks to two.
void Engine::TakeGoneChildren(SceneObject& parent, std::vector<std::unique_ptr<SceneObject>>& into) {
    auto& children = parent.children_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->gone_) {
            into.push_back(std::move(children[i]));
        } else {
            if (kept != i) children[kept] = std::move(children[i]);
            ++kept;
        }
    }
    children.resize(kept);
}

void Engine::DestroyNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    // After both hooks, so sequences they started for this component end too, and before the
    // component is freed.
    scheduler_.StopOwner(&c);
    Forget(c);
    auto& list = c.object().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Held until the list is whole again, so the component's destructor does not run in the
        // middle of the erase.
        std::unique_ptr<Component> gone = std::move(*it);
        list.erase(it);
    }
}

void Engine::Forget(Component& c) {
    TreeChanged();
    std::erase(awaitingAwake_, &c);
    std::erase(awaitingStart_, &c);
    std::erase(doomedComponents_, &c);
    // The casts need the complete object, so Forget has to run before destruction begins.
    if (auto* camera = dynamic_cast<Camera*>(&c)) std::erase(cameras_, camera);
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) std::erase(canvases_, canvas);
}

void Engine::Forget(SceneObject& o) {
    TreeChanged();
    std::erase(doomed_, &o);
    std::erase_if(delayed_, [&](const DelayedDestroy& d) { return d.object == &o; });
    ui_.Forget(o);
}

// ---- scenes ----

void Engine::LoadPendingScene() {
    if (scenes_.pending_) {
        const std::string name = *scenes_.pending_;
        // Cleared before any hook or builder runs, so a request made by one of them is kept for
        // the next frame and not wiped.
        scenes_.pending_.reset();
        // Looked up afresh each time: an OnDestroy may move or make objects.
        for (;;) {
            auto& top = root_->children();
            auto it = std::find_if(top.begin(), top.end(), [](auto& c) { return !c->persistent(); });
            if (it == top.end()) break;
            DestroyTogether({it->get()});
        }
        // Finishes what the old scene's hooks asked to destroy before the new one is built.
        EndOfFrameDestroys();
        // Reset before building, so the builder already reads a scene time of 0.
        clock_.ResetSceneTime();
        scenes_.active_ = name;
        ++scenes_.loads_;
        // Holds back every Awake until the builder has returned, so components wake in a complete
        // scene.
        BuildGuard guard(*this);
        // A builder asking for another scene gets it at the end of the next frame.
        scenes_.Get(name)(*this, *root_);
    }
}

// ---- screen ----

void Engine::SetScreen(Vec2 screenSize) { SetScreen(screenSize, BoardViewport(screenSize)); }

void Engine::SetScreen(Vec2 screenSize, Rect viewport) {
    screenSize_ = screenSize;
    viewport_ = viewport;
    input_.screenSize_ = screenSize;
}

Camera* Engine::mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

}  // namespace quon::engine
