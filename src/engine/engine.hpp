#pragma once
// The engine: owns the clock, input, object tree, scenes, templates, sequences, services and the
// interface input, and runs one frame at a time:
//   Frame(realDt): clock -> input snapshot -> widget events -> Start (new components) ->
//   Update -> due sequences -> animation clocks -> end-of-frame destroys -> pending scene load
//   -> preferences save.
// Headless runs call Frame(1.0 / 60) in a loop; a run is fully determined by seed and input log.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/analytics.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/clock.hpp"
#include "engine/data_folder.hpp"
#include "engine/input.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/scene_object.hpp"
#include "engine/scenes.hpp"
#include "engine/sequence.hpp"
#include "engine/templates.hpp"

namespace quon::engine {

enum class Platform { Desktop, Android, Windows, Editor };

// Backends the engine uses; any left null gets its headless (in-memory, recording) version.
struct EngineOptions {
    std::uint64_t seed = 0;
    Platform platform = Platform::Desktop;
    // Off, work a view could hand to a thread of its own is done at once, so a headless run
    // stays one deterministic sequence; the window turns it on.
    bool backgroundThreads = false;
    Vec2 screenSize{720, 1280};
    std::unique_ptr<Audio> audio{};
    std::unique_ptr<Preferences> preferences{};
    std::unique_ptr<DataFolder> dataFolder{};
    std::unique_ptr<Analytics> analytics{};
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of realDt real seconds.
    void Frame(double realDt);
    static constexpr double kHeadlessDt = 1.0 / 60;

    // Subsystems.
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    InputQueue& inputQueue() { return inputQueue_; }
    InputSnapshot& input() { return input_; }  // this frame's snapshot
    const InputSnapshot& input() const { return input_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    const UiInput& ui() const { return ui_; }
    Audio& audio() { return *audio_; }
    Preferences& preferences() { return *preferences_; }
    DataFolder& dataFolder() { return *dataFolder_; }
    Analytics& analytics() { return *analytics_; }
    Random& random() { return random_; }  // for looks and sounds; the rules keep their own
    std::uint64_t seed() const { return seed_; }
    Platform platform() const { return platform_; }
    bool backgroundThreads() const { return backgroundThreads_; }

    // Objects. The root is the invisible top level: scenes build under it, never destroyed.
    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }
    SceneObject& CreateObject(std::string name);                       // top level
    SceneObject& CreateObject(std::string name, SceneObject& parent);
    SceneObject& Instantiate(std::string_view templateName, SceneObject& parent, Vec3 position);
    void Destroy(SceneObject& object, float delay = 0);  // see SceneObject::Destroy
    void Destroy(Component& component);                  // at the end of the frame
    SceneObject* FindObject(std::string_view name);      // first active object with that name
    template <class T> T* FindComponent() { return root_->GetComponentInChildren<T>(); }

    // While a guard lives, new components wait to Awake until it ends (templates, scenes).
    class BuildGuard {
    public:
        explicit BuildGuard(Engine& e) : e_(e) { ++e_.building_; }
        ~BuildGuard();
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;
    private:
        Engine& e_;
    };

    // Screen and view: the window size and the board viewport inside it (pixels, y down).
    // SetScreen without a viewport uses the board's view (BoardViewport: the centred 9:16 box,
    // or 9:10 in a landscape window).
    void SetScreen(Vec2 screenSize);
    void SetScreen(Vec2 screenSize, Rect viewport);
    Vec2 screenSize() const { return screenSize_; }
    Rect viewport() const { return viewport_; }
    Camera* mainCamera() const;  // first active camera, or null
    const std::vector<Canvas*>& canvases() const { return canvases_; }  // enabled ones

    // Application settings the frontend honours.
    int targetFrameRate = 60;
    int vSyncCount = 1;
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Fullscreen as the window last reported it, or as the game last asked (the window takes an
    // ask on its next frame; with no window, the ask is the state).
    bool fullscreen() const { return fullscreenAsked_.value_or(fullscreen_); }
    void AskFullscreen(bool on) { fullscreenAsked_ = on; }
    std::optional<bool> TakeFullscreenAsk() { return std::exchange(fullscreenAsked_, std::nullopt); }
    void ReportFullscreen(bool on) { fullscreen_ = on; }
    // The last error a service reported in the frame loop (preferences save), "" if none.
    const std::string& lastServiceError() const { return lastServiceError_; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Camera;
    friend class Canvas;
    friend class UiInput;

    void Attached(Component& c);
    void EnabledChanged(Component& c);
    void Forget(Component& c);    // drop every pointer the engine keeps to it (not its sequences)
    void Forget(SceneObject& o);
    void Activate(SceneObject& o);    // o became active in hierarchy
    void Deactivate(SceneObject& o);  // o is no longer active in hierarchy: sequences, then OnDisable
    void DisableComponents(SceneObject& o);  // the OnDisable part
    void Wake(Component& c);
    void FlushAwake();
    // The tree changed (an object or component came, went, moved, or was switched on or off):
    // the live lists are gathered again when next asked for.
    void TreeChanged() { liveStale_ = true; }
    void GatherLive();
    void RunStarts();
    void RunUpdates();
    void AdvanceAnimations(float dt);
    void EndOfFrameDestroys();
    // Destroys the objects (with their subtrees) in order: hooks, then out of the tree. Their
    // sequences end in two walks for the whole batch, before the first hook and after the last
    // (for what hooks started); nothing is freed before that.
    void DestroyTogether(const std::vector<SceneObject*>& batch);
    void TakeGoneChildren(SceneObject& parent, std::vector<std::unique_ptr<SceneObject>>& into);
    void DestroyNow(Component& c);
    void LoadPendingScene();

    Clock clock_;
    InputQueue inputQueue_;
    InputSnapshot input_;
    Scheduler scheduler_{clock_};
    SceneManager scenes_;
    TemplateRegistry templates_;
    UiInput ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Preferences> preferences_;
    std::unique_ptr<DataFolder> dataFolder_;
    std::unique_ptr<Analytics> analytics_;
    std::uint64_t seed_;
    Random random_;
    Platform platform_;
    bool backgroundThreads_ = false;
    std::unique_ptr<SceneObject> root_;

    struct DelayedDestroy { SceneObject* object; double at; };
    std::vector<DelayedDestroy> delayed_;
    std::vector<SceneObject*> doomed_;
    std::vector<Component*> doomedComponents_;
    std::vector<Component*> awaitingAwake_;
    std::vector<Component*> awaitingStart_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;
    // In tree order, kept while the tree stays as it is: the active objects (those destroyed
    // this frame too), and the components of those not destroyed.
    std::vector<SceneObject*> liveObjects_;
    std::vector<Component*> liveComponents_;
    std::vector<Component*> updating_;  // this frame's update pass, which may change the tree
    bool liveStale_ = true;
    int building_ = 0;
    Vec2 screenSize_;
    Rect viewport_;
    bool quitRequested_ = false;
    bool fullscreen_ = false;
    std::optional<bool> fullscreenAsked_;
    std::string lastServiceError_;
};

}  // namespace quon::engine
