// The runtime owns the running scene and drives the frame loop; everything runs on its thread.
// Components reach the services (time, input, physics, audio, resources, scenes) through it.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice;
class Component;
class Input;
class Physics;
class Platform;
class Resources;
class SceneManager;
struct OperationInfo;

struct RuntimeOptions {
    std::filesystem::path contentDir; // scenes, prefabs, airports, speech
    std::filesystem::path assetDir;   // generated voices, sounds, pictures
};

struct TaskAccess;

class Runtime {
public:
    Runtime(Platform& platform, RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now (one at a time per process), or null.
    static Runtime* current();

    // One frame of `dt` seconds. The order of the frame is documented in Runtime.cpp.
    void step(double dt);
    // Steps whole frames of `dt` until `seconds` have passed (frames of `dt`, paused or not).
    void advance(double seconds, double dt = 1.0 / 60.0);

    // A paused game's clock stands: frames still run (input, start-up, frame steps, drawing) with a
    // frame time of 0, so nothing timed moves on: no fixed steps, and timed invocations and timed
    // routines wait. Loading another scene ends the pause.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    Scene& scene() { return scene_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return *input_; }
    Physics& physics() { return *physics_; }
    Resources& resources() { return *resources_; }
    SceneManager& scenes() { return *scenes_; }
    Platform& platform() { return platform_; }
    AudioDevice& audio();
    const RuntimeOptions& options() const { return options_; }

    // A new, empty, live object at the end of the scene (or below `parent`).
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of `source` with its children and components, awake at once; below `parent` or a root.
    GameObject& instantiate(const GameObject& source, GameObject* parent = nullptr);
    // Makes a built object (and its subtree) part of the running scene, awake.
    GameObject& place(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    void destroy(GameObject& object);
    // Keeps a root object (and its subtree) when another scene loads.
    void keepAcrossLoads(GameObject& object);

    // Timed invocation of a registered operation by name; see Component::invoke.
    void invoke(Component& target, std::string_view operation, float seconds);
    void invoke(Component& target, std::function<void(Component&)> method, float seconds);
    void startRoutine(Component& owner, Routine routine);
    // Calls a registered operation of `target` by name now; false (and an error line) if unknown.
    bool call(Component& target, std::string_view operation, const std::string* argument = nullptr);

    // Replaces the scene with `roots` at the next frame (used by SceneManager).
    void replaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> roots);

    // Whether this frame's step put a new scene in place of the old one. A window may leave the
    // previous picture up for this frame: the new scene's start-up has had it, and its first
    // drawing (pictures and shaders made on first use) then gets a frame of its own.
    bool sceneReplacedThisFrame() const { return sceneReplaced_; }

    // Components awoken so far that are still queued for start-up (for tests of the order).
    size_t pendingStarts() const { return startQueue_.size(); }

    // Internal: a component was attached to a live object.
    void componentAttached(Component& component);
    // Internal: an object became active; wakes components that never woke.
    void objectActivated(GameObject& object);

private:
    friend struct TaskAccess;
    struct Invocation;
    struct Task;

    void applySceneLoad();
    void runStarts();
    void runFixedSteps();
    void runInvocations();
    void runRoutines();
    void runHook(std::vector<Component*>& list, void (Component::*hook)());
    void destroyPending();
    void wake(GameObject& root);
    void resumeTask(Task& task);
    void forget(GameObject& object);
    void removeFromLists(const std::vector<Component*>& gone);

    Platform& platform_;
    RuntimeOptions options_;
    Clock clock_;
    Scene scene_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;

    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Invocation> invocations_;
    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t invocationSeq_ = 0;
    bool paused_ = false;

    struct PendingScene {
        std::string name;
        std::vector<std::unique_ptr<GameObject>> roots;
    };
    std::unique_ptr<PendingScene> pendingScene_;
    bool sceneReplaced_ = false;
    // reused between calls so that cloning and destroying do not allocate bookkeeping
    std::vector<Component*> scratchWake_, scratchGone_, scratchSorted_;
    std::vector<Component*> scratchStartBatch_, scratchStartWaiting_;
    std::vector<GameObject*> scratchWakeStack_, scratchGoneStack_;
    int wakeDepth_ = 0; // an awake may clone: nested wakes use their own lists
};

} // namespace engine
