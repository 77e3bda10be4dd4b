/*
 * Runs small scenes through the engine and checks component hooks, destruction, scene loading,
 * transforms, sibling order and draw order. The lifecycle tests mostly attach Recorders that write
 * to one log, change the tree, run frames and compare the log with the expected sequence.
 * Switching, moving and reordering objects act at once, whereas Destroy and LoadScene only file a
 * request that a later Frame carries out, so those checks need a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render_list.hpp"

using namespace quon::engine;

namespace {

// Writes every hook it receives into a shared log as "name:Hook".
struct Recorder : Component {
    // Not owned: it must stay valid until the component's last hook has run.
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Hook(const char* h) { log->push_back(name + ":" + h); }
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnDestroy() override { Hook("OnDestroy"); }
};

using Log = std::vector<std::string>;

// Compares with a tolerance, since float rotation and scaling need not land on the exact decimals.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST(Lifecycle, HooksRunInOrderAcrossFrames) {
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    SceneObject& o = e.CreateObject("o");
    o.AddComponent<Recorder>(&log, "a");
    // On an active object both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    e.Frame(0.1);
    e.Frame(0.1);
    // Switching off and on calls OnDisable and OnEnable immediately, but neither Awake nor Start
    // runs a second time.
    o.SetActive(false);
    o.SetActive(true);
    o.Destroy();
    EXPECT_EQ(log.back(), "a:OnEnable");  // destroy waits for the end of the frame
    e.Frame(0.1);
    // The last frame adds no third Update: an object already marked destroyed gets only its
    // closing hooks.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update", "a:OnDisable", "a:OnEnable",
                        "a:OnDisable", "a:OnDestroy"}));
}

TEST(Lifecycle, TemplateBuildDefersAwakeUntilTheTreeExists) {
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.templates().Register("pair", [&](SceneObject& parent) -> SceneObject& {
        SceneObject& root = parent.AddChild("pair");
        root.AddComponent<Recorder>(&log, "root");
        // Marks a moment when root already has its component. Were Awake run straight from
        // AddComponent here, root:Awake would come before this entry.
        log.push_back("built root");
        root.AddChild("kid").AddComponent<Recorder>(&log, "kid");
        return root;
    });
    SceneObject& made = e.Instantiate("pair", e.root(), {1, 2, 3});
    // Once the builder returns, the parent wakes before the child, and each gets Awake and
    // OnEnable together.
    EXPECT_EQ(log, (Log{"built root", "root:Awake", "root:OnEnable", "kid:Awake", "kid:OnEnable"}));
    EXPECT_EQ(made.position(), (Vec3{1, 2, 3}));
    EXPECT_THROW(e.Instantiate("nope", e.root(), {}), std::out_of_range);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledComponentWaitsForStart) {
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    SceneObject& o = e.CreateObject("o");
    o.SetActive(false);
    // Added to an inactive object, the component gets no hook at all, not even Awake, and the
    // frame below changes nothing.
    auto& r = o.AddComponent<Recorder>(&log, "a");
    e.Frame(0.1);
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    // Disabled after waking but before its first frame, so Start stays pending. Enabling it again
    // later gives OnEnable, Start and Update, without another Awake.
    r.SetEnabled(false);
    e.Frame(0.1);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    r.SetEnabled(true);
    e.Frame(0.1);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    struct Spawner : Component {
        Log* log;
        explicit Spawner(Log* l) : log(l) {}
        void Update() override {
            // The check for an existing child limits this to one spawn; without it every Update
            // would add another.
            if (!object().FindChild("spawned")) object().AddChild("spawned").AddComponent<Recorder>(log, "b");
        }
    };
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.CreateObject("o").AddComponent<Spawner>(&log);
    e.Frame(0.1);
    // The child wakes at once in the middle of the update pass, but its Start and first Update are
    // left to the next frame.
    EXPECT_EQ(log, (Log{"b:Awake", "b:OnEnable"}));
    e.Frame(0.1);
    EXPECT_EQ(log, (Log{"b:Awake", "b:OnEnable", "b:Start", "b:Update"}));
}

// The frame keeps its lists of live objects and components while the tree stays as it is: after
// each change, the updates and the animation clocks follow the tree as it is now.
struct TreeChange {
    // Printed when a check fails, to tell which change broke it.
    const char* what;
    // A plain function pointer, which only lambdas without captures convert to; that is why the
    // log is passed in.
    void (*change)(Engine&, Log&);
};

// The steps run in this order on one engine and build on each other. Moving "a/c" needs a switched
// off by the step before, so that c goes live under b; destroying b then takes c along. After that
// a and d remain, and destroying a's recorder leaves only d's. Insert or reorder steps with that
// in mind.
const TreeChange kTreeChanges[] = {
    {"nothing changed", [](Engine&, Log&) {}},
    {"an object added with a component", [](Engine& e, Log& log) { e.root().Find("a")->AddChild("d").AddComponent<Recorder>(&log, "d"); }},
    {"a component added to an object", [](Engine& e, Log& log) { e.root().Find("b")->AddComponent<Recorder>(&log, "b2"); }},
    {"an object switched off", [](Engine& e, Log&) { e.root().Find("a")->SetActive(false); }},
    {"it moved under an active parent", [](Engine& e, Log&) { e.root().Find("a/c")->SetParent(*e.root().Find("b")); }},
    {"an object switched on", [](Engine& e, Log&) { e.root().Find("a")->SetActive(true); }},
    {"siblings reordered", [](Engine& e, Log&) { e.root().Find("b")->SetAsFirstSibling(); }},
    {"an object destroyed", [](Engine& e, Log&) { e.root().Find("b")->Destroy(); }},
    {"a component destroyed", [](Engine& e, Log&) { e.root().Find("a")->GetComponent<Recorder>()->Destroy(); }},
    {"a scene loaded", [](Engine& e, Log&) { e.scenes().LoadScene("two"); }},
};

TEST(Lifecycle, UpdatesAndAnimationsFollowTheTreeAfterEveryChange) {
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    auto build = [&log](Engine&, SceneObject& root) {
        SceneObject& a = root.AddChild("a");
        a.AddComponent<Recorder>(&log, "a");
        a.AddChild("c").AddComponent<Recorder>(&log, "c");
        root.AddChild("b").AddComponent<Recorder>(&log, "b");
    };
    e.scenes().Register("one", build);
    e.scenes().Register("two", build);
    e.scenes().LoadScene("one");
    // The first frame carries out the load; the second lets the new components settle before any
    // change is made.
    e.Frame(0.1);
    e.Frame(0.1);
    for (const TreeChange& c : kTreeChanges) {
        c.change(e, log);
        e.Frame(0.1);  // what was added starts; what was destroyed goes
        // Walks the tree afresh, skipping inactive objects, so it gives an answer independent of
        // the lists the frame keeps.
        std::vector<Recorder*> expected = e.root().GetComponentsInChildren<Recorder>();
        std::vector<SceneObject*> animated;
        for (Recorder* r : expected) {
            // Starts a fresh animation clock on each live object. An object with two recorders, as
            // b has after the second change, comes up twice, which only restarts its clock.
            r->object().animation.emplace();
            animated.push_back(&r->object());
        }
        log.clear();
        e.Frame(0.1);
        Log updates;
        // Leaves out other hooks, such as the Start of a component whose first frame this is.
        for (const std::string& entry : log)
            if (entry.ends_with(":Update")) updates.push_back(entry);
        Log want;
        for (Recorder* r : expected) want.push_back(r->name + ":Update");
        EXPECT_EQ(updates, want) << c.what;
        // Exactly one step of 0.1: an object missing from a stale list would stay at 0, and one
        // listed twice would reach 0.2.
        for (SceneObject* o : animated) EXPECT_FLOAT_EQ(o->animation->stateTime, 0.1f) << c.what << " " << o->name();
        // Removes the clocks so that the next round measures only the objects live by then.
        for (SceneObject* o : animated) o->animation.reset();
    }
}

TEST(Lifecycle, ComponentSwitchedOffByAnEarlierStartStartsWhenLiveAgain) {
    struct Hider : Component {
        SceneObject* panel = nullptr;
        void Start() override { panel->SetActive(false); }
    };
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    SceneObject& panel = e.CreateObject("panel");
    e.CreateObject("hider").AddComponent<Hider>().panel = &panel;
    // Added after Hider although the panel was created first. Starts follow the order in which
    // components were added, so Hider's runs first and switches the panel off while this one is
    // still waiting.
    panel.AddComponent<Recorder>(&log, "p");
    e.Frame(0.1);
    // Start was skipped, not lost: it runs in the first frame after the panel is active again.
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable"}));
    panel.SetActive(true);
    e.Frame(0.1);
    EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST(Lifecycle, FindComponentsInChildrenAndParents) {
    struct A : Component {};
    struct B : Component {};
    Engine e;
    SceneObject& top = e.CreateObject("top");
    SceneObject& mid = top.AddChild("mid");
    SceneObject& low = mid.AddChild("low");
    B& b = low.AddComponent<B>();
    A& a = top.AddComponent<A>();
    EXPECT_EQ(top.GetComponentInChildren<B>(), &b);
    EXPECT_EQ(low.GetComponentInParent<A>(), &a);
    EXPECT_EQ(top.GetComponent<B>(), nullptr);
    // low itself is not switched off, but an inactive ancestor is enough to hide it from searches,
    // unless inactive objects are asked for with true.
    mid.SetActive(false);
    EXPECT_EQ(top.GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(top.GetComponentInChildren<B>(true), &b);
    // Names are separated by slashes and start below the object searched from, whereas path()
    // starts at the top-level object.
    EXPECT_EQ(top.Find("mid/low"), &low);
    EXPECT_EQ(top.Find("mid/none"), nullptr);
    EXPECT_EQ(low.path(), "top/mid/low");
    EXPECT_EQ(e.FindComponent<A>(), &a);
}

TEST(Destroy, DeferredToFrameEndAndDelayedInScaledTime) {
    Engine e;
    SceneObject& now = e.CreateObject("now");
    SceneObject& later = e.CreateObject("later");
    now.Destroy();
    later.Destroy(0.5f);
    EXPECT_EQ(e.FindObject("now"), &now);  // still usable in this frame
    // The flag is set by the call itself, though the object can still be found until the frame
    // ends.
    EXPECT_TRUE(now.destroyed());
    e.Frame(0.1);
    EXPECT_EQ(e.FindObject("now"), nullptr);
    // later has used 0.1 of its 0.5 seconds. Each frame now counts 0.2, giving 0.3 and then 0.5,
    // and reaching the delay is enough to destroy it.
    e.clock().SetTimeScale(2);
    e.Frame(0.1);
    EXPECT_NE(e.FindObject("later"), nullptr);  // 0.3 scaled seconds
    e.Frame(0.1);
    EXPECT_EQ(e.FindObject("later"), nullptr);
}

TEST(Destroy, DestroyingParentAndChildInOneFrameAndFromOnDestroy) {
    struct Chain : Component {
        SceneObject* next;
        explicit Chain(SceneObject* n) : next(n) {}
        // Asks for another destruction while the engine is carrying out the pending ones, so
        // requests can arrive during that pass.
        void OnDestroy() override { next->Destroy(); }
    };
    Engine e;
    SceneObject& a = e.CreateObject("a");
    SceneObject& kid = a.AddChild("kid");
    SceneObject& b = e.CreateObject("b");
    a.AddComponent<Chain>(&b);
    // The child is now due twice, on its own and as part of its parent, and must be removed just
    // once.
    kid.Destroy();
    a.Destroy();
    e.Frame(0.1);
    // One frame is enough for all three, including b, which was only requested from a's OnDestroy.
    EXPECT_EQ(e.root().childCount(), 0u);
}

TEST(Scenes, LoadIsDeferredReplacesSceneObjectsAndKeepsPersistentOnes) {
    Log log;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.scenes().Register("one", [&](Engine& en, SceneObject& root) {
        root.AddChild("level1").AddComponent<Recorder>(&log, "one");
        en.CreateObject("keeper").MarkPersistent();
    });
    e.scenes().Register("two", [&](Engine&, SceneObject& root) { root.AddChild("level2"); });
    e.scenes().LoadScene("one");
    // LoadScene has only noted the request; the scene is built during the next frame.
    EXPECT_EQ(e.scenes().activeScene(), "");
    e.Frame(0.5);
    EXPECT_EQ(e.scenes().activeScene(), "one");
    EXPECT_NE(e.FindObject("level1"), nullptr);
    SceneObject* keeper = e.FindObject("keeper");
    SceneObject& deep = e.FindObject("level1")->AddChild("carried");
    // Left under level1, it would be destroyed along with it when the next scene loads.
    deep.MarkPersistent();  // moves to the top level
    e.Frame(0.5);
    // The frame that loaded the scene ended with this at 0, so only the one frame after it counts.
    EXPECT_DOUBLE_EQ(e.clock().timeSinceSceneLoad(), 0.5);

    e.scenes().LoadScene("two");
    e.Frame(0.5);
    EXPECT_EQ(e.FindObject("level1"), nullptr);
    EXPECT_NE(e.FindObject("level2"), nullptr);
    // Comparing addresses shows that the same object survived, not a new one of that name.
    EXPECT_EQ(e.FindObject("keeper"), keeper);
    EXPECT_EQ(e.FindObject("carried"), &deep);
    EXPECT_EQ(log.back(), "one:OnDestroy");
    EXPECT_DOUBLE_EQ(e.clock().timeSinceSceneLoad(), 0);
    EXPECT_EQ(e.scenes().loadCount(), 2);
    // An unknown name throws from the call itself rather than in the frame that would load it.
    EXPECT_THROW(e.scenes().LoadScene("three"), std::out_of_range);
}

TEST(Transform, WorldValuesGoThroughParents) {
    Engine e;
    SceneObject& p = e.CreateObject("p");
    p.SetLocalPosition({10, 0, -1});
    p.SetLocalScale({2, 3, 1});
    p.SetLocalRotation(90);
    SceneObject& c = p.AddChild("c");
    c.SetLocalPosition({1, 1, -0.5f});
    c.SetLocalScale({0.5f, 0.5f, 1});
    // Adding the parent's offset to the turned (-3, 2) gives (7, 2), and z is -1 - 0.5 = -1.5.
    ExpectNear(c.position(), {10 - 3, 2, -1.5f});  // scaled (2, 3), turned 90° counter-clockwise
    // Scales multiply per axis: 0.5 * 2 = 1 and 0.5 * 3 = 1.5.
    ExpectNear(c.worldScale(), {1, 1.5f, 1});
    EXPECT_FLOAT_EQ(c.rotation(), 90);
    // Takes a world position, so the parent's offset, turn and scale have to be undone to find the
    // local one.
    c.SetPosition({0, 0, 0});
    ExpectNear(c.position(), {0, 0, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({4, 5, 6})), {4, 5, 6});

    SceneObject& other = e.CreateObject("other");
    other.SetLocalPosition({1, 1, 0});
    const Vec3 before = c.position();
    c.SetParent(other);
    // Changing parents keeps the world position: under other, at (1, 1, 0), the local one becomes
    // (-1, -1, 0).
    ExpectNear(c.position(), before);
    ExpectNear(c.worldScale(), {1, 1.5f, 1});
    // An object under itself would make the tree a loop.
    EXPECT_THROW(p.SetParent(p), std::invalid_argument);
}

TEST(Transform, SiblingOrder) {
    Engine e;
    SceneObject& p = e.CreateObject("p");
    for (const char* n : {"a", "b", "c", "d"}) p.AddChild(n);
    auto names = [&] {
        std::string s;
        for (auto& c : p.children()) s += c->name();
        return s;
    };
    p.FindChild("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "bcda");
    p.FindChild("d")->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbca");
    // Taken out of "dbca" and put back at index 1, a follows d and pushes b and c along.
    p.FindChild("a")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "dabc");
    EXPECT_EQ(p.FindChild("c")->siblingIndex(), 3);
}

TEST(Looks, AnimationIsObservableAndWorldDrawOrderSortsByOrderThenDepth) {
    Engine e;
    SceneObject& hero = e.CreateObject("hero");
    hero.animation.emplace();
    hero.animation->Play("run");
    hero.animation->Play("jump");
    hero.animation->Play("run");
    hero.animation->speed = 2;
    e.Frame(0.25);
    EXPECT_EQ(hero.animation->state, "run");
    // Counts every Play of a state, including a return to it after another; one never played gives
    // 0.
    EXPECT_EQ(hero.animation->PlayCount("run"), 2);
    EXPECT_EQ(hero.animation->PlayCount("flip"), 0);
    // The clock runs at the animation's speed: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(hero.animation->stateTime, 0.5f);

    auto sprite = [&](const char* name, int order, float z) -> SceneObject& {
        SceneObject& o = e.CreateObject(name);
        o.sprite = SpriteLook{name};
        o.sprite->sortingOrder = order;
        o.SetLocalPosition({0, 0, z});
        return o;
    };
    // Created before "back" so that creation order cannot pass for depth order. Within one sorting
    // order the larger z is drawn first, which puts z 0 before z -1.
    sprite("front", 0, -1);
    sprite("back", 0, 0);
    sprite("ui", 5, 0);
    // Its order of 9 would put it last, but inactive objects are not drawn.
    sprite("hidden", 9, 0).SetActive(false);
    std::string order;
    for (auto& item : CollectWorldDrawList(e.root())) order += item.object->name() + " ";
    EXPECT_EQ(order, "back front ui ");
}
