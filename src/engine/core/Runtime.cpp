// The frame loop. One frame, in this order, each for a reason:
//  1. a pending scene load: the new scene replaces the old before anything of the frame runs;
//  2. start-up of components that have not started (execution order, then scene order), so
//     every component has started before the first step it sees;
//  3. fixed steps of 0.02 s, accumulated, each followed by trigger detection, so physics sees
//     the poses of the previous frame and reports entries before the frame reacts to them;
//  4. timed invocations that are due, then 5. routines that are due: both may start things the
//     frame steps should already see;
//  6. frame steps, 7. late frame steps (which see what the frame steps did);
//  8. destruction last, because anything that ran this frame may still hold the object.
// A paused frame runs the same passes with a frame time of 0 (see Runtime::setPaused).
// Components added during a pass wait for the next one.
#include "engine/core/Runtime.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Runtime* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kTimeEpsilon = 1e-9;
// Stable by execution order; scene order breaks ties. Insertion sort: the lists are short and
// this must not allocate (clones are made every frame by the scenery).
void sortByExecutionOrder(std::vector<Component*>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        Component* c = list[i];
        size_t j = i;
        while (j > 0 && list[j - 1]->type().executionOrder > c->type().executionOrder) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = c;
    }
}

} // namespace

struct Runtime::Invocation {
    double due;
    uint64_t seq;
    Component* target;
    ObjectId owner;
    std::function<void(Component&)> call; // a registered operation's or a method's
};

struct Runtime::Task {
    Routine::Handle root;
    std::coroutine_handle<> leaf; // the innermost routine that is waiting
    double resumeAt = 0;
    uint64_t resumeFrame = 0;
    Component* owner = nullptr;
    ObjectId ownerId;
    Runtime* runtime = nullptr;
};

namespace detail {
thread_local void* currentTask = nullptr;
}

struct TaskAccess {
    static void suspend(std::coroutine_handle<> h, float seconds);
};

Runtime::Runtime(Platform& platform, RuntimeOptions options)
    : platform_(platform), options_(std::move(options)), input_(std::make_unique<Input>()),
      physics_(std::make_unique<Physics>()), resources_(std::make_unique<Resources>(options_.assetDir)),
      scenes_(std::make_unique<SceneManager>(*this, options_.contentDir)) {
    gCurrent = this;
}

Runtime::~Runtime() {
    // End every routine first: their frames may refer to components.
    for (auto& task : tasks_)
        task->root.destroy();
    tasks_.clear();
    for (auto& root : scene_.roots_)
        forget(*root);
    scene_.roots_.clear();
    if (gCurrent == this)
        gCurrent = nullptr;
}

Runtime* Runtime::current() {
    return gCurrent;
}

AudioDevice& Runtime::audio() {
    return platform_.audioDevice();
}

void Runtime::step(double frameSeconds) {
    gCurrent = this;
    if (pendingScene_)
        paused_ = false; // a pause belongs to the scene that asked for it
    const double dt = paused_ ? 0.0 : frameSeconds;
    clock_.beginFrame(dt);
    sceneReplaced_ = false;
    applySceneLoad();
    scenes_->pollBackgroundLoads();
    runStarts();
    runFixedSteps();
    runInvocations();
    runRoutines();
    runHook(updaters_, &Component::update);
    runHook(lateUpdaters_, &Component::lateUpdate);
    destroyPending();
    input_->endFrame();
    ++clock_.frames_;
}

void Runtime::advance(double seconds, double dt) {
    const auto frames = static_cast<long>(std::llround(seconds / dt));
    for (long i = 0; i < frames; ++i)
        step(dt);
}

// --- objects -------------------------------------------------------------------------------

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    return place(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject& Runtime::place(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->attach(this);
    GameObject& placed = parent ? parent->adoptChild(std::move(object)) : scene_.adoptRoot(std::move(object));
    wake(placed);
    return placed;
}

namespace {

std::unique_ptr<GameObject> copyTree(const GameObject& source, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(source.name());
    copy->setTag(source.tag());
    copy->setActive(source.activeSelf());
    Transform& t = copy->transform();
    t.setLocalPosition(source.transform().localPosition());
    t.setLocalRotation(source.transform().localRotation());
    t.setLocalScale(source.transform().localScale());
    map.add(&source, copy.get());
    copy->reserveChildren(source.children().size());
    for (auto& component : source.components())
        copy->addComponent(component->type().clone(*component));
    for (auto& child : source.children())
        if (!child->destroyed())
            copy->adoptChild(copyTree(*child, map));
    return copy;
}

void remapTree(GameObject& object, const CloneMap& map) {
    for (auto& component : object.components())
        for (auto& field : component->type().fields)
            if (field.remap)
                field.remap(*component, map);
    for (auto& child : object.children())
        remapTree(*child, map);
}

} // namespace

GameObject& Runtime::instantiate(const GameObject& source, GameObject* parent) {
    CloneMap map;
    map.reserve(16);
    auto copy = copyTree(source, map);
    remapTree(*copy, map);
    const Vec3 position = source.transform().position();
    const Quat rotation = source.transform().rotation();
    GameObject& placed = place(std::move(copy), parent);
    if (!parent) {
        placed.transform().setPosition(position);
        placed.transform().setRotation(rotation);
    }
    return placed;
}

void Runtime::destroy(GameObject& object) {
    if (object.destroyed_)
        return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        for (auto& c : o->children_)
            stack.push_back(c.get());
    }
    destroyQueue_.push_back(&object);
}

void Runtime::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    root->survivesLoads_ = true;
}

void Runtime::componentAttached(Component& component) {
    if (!component.object_->activeInHierarchy_)
        return; // woken and queued when its object is activated
    if (!component.awoken_) {
        component.awoken_ = true;
        component.awake();
    }
    if (!component.queuedForStart_) {
        component.queuedForStart_ = true;
        startQueue_.push_back(&component);
    }
}

void Runtime::objectActivated(GameObject& object) {
    wake(object);
}

// Queues the components of the active part of a subtree for start-up and wakes those that never
// woke, in execution order. Components below inactive objects wait until those are activated.
void Runtime::wake(GameObject& root) {
    std::vector<Component*> ownFresh;
    std::vector<GameObject*> ownStack;
    std::vector<Component*>& fresh = wakeDepth_ == 0 ? scratchWake_ : ownFresh;
    std::vector<GameObject*>& stack = wakeDepth_ == 0 ? scratchWakeStack_ : ownStack;
    struct Depth {
        int& d;
        Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(wakeDepth_);
    fresh.clear();
    stack.assign(1, &root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyed_)
            continue;
        for (auto& c : o->components_)
            fresh.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    sortByExecutionOrder(fresh);
    for (Component* c : fresh) {
        if (!c->queuedForStart_ && !c->started_) {
            c->queuedForStart_ = true;
            startQueue_.push_back(c);
        }
    }
    for (Component* c : fresh) {
        if (c->awoken_ || !c->object_->activeInHierarchy_ || c->object_->destroyed_)
            continue;
        c->awoken_ = true;
        c->awake();
    }
}

// --- scenes --------------------------------------------------------------------------------

void Runtime::replaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
    pendingScene_ = std::make_unique<PendingScene>(PendingScene{std::move(name), std::move(roots)});
}

void Runtime::applySceneLoad() {
    if (!pendingScene_)
        return;
    auto pending = std::move(pendingScene_);
    sceneReplaced_ = true;
    for (auto& root : scene_.roots_)
        if (!root->survivesLoads_)
            destroy(*root);
    destroyPending();
    scene_.name_ = pending->name;
    scene_.said_.clear();
    std::vector<GameObject*> added;
    for (auto& root : pending->roots) {
        root->attach(this);
        added.push_back(&scene_.adoptRoot(std::move(root)));
    }
    // creation of the whole scene first, so that every awake can find every object
    std::vector<Component*> fresh;
    for (GameObject* root : added) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_)
                fresh.push_back(c.get());
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    std::stable_sort(fresh.begin(), fresh.end(), [](Component* a, Component* b) {
        return a->type_->executionOrder < b->type_->executionOrder;
    });
    for (Component* c : fresh) {
        if (!c->object_->activeInHierarchy_)
            continue; // waits for its object to be activated
        c->queuedForStart_ = true;
        startQueue_.push_back(c);
    }
    for (Component* c : fresh) {
        if (c->object_->activeInHierarchy_ && !c->object_->destroyed_ && !c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
    }
}

// --- the passes ----------------------------------------------------------------------------

void Runtime::runStarts() {
    // components queued while starting (clones made in a start step) start in the same pass
    // disabled components wait in the queue frame after frame: the batches reuse their lists
    std::vector<Component*>& batch = scratchStartBatch_;
    std::vector<Component*>& waiting = scratchStartWaiting_;
    while (!startQueue_.empty()) {
        batch.clear();
        batch.swap(startQueue_);
        sortByExecutionOrder(batch);
        waiting.clear();
        bool startedAny = false;
        for (Component* c : batch) {
            if (c->object_->destroyed_)
                continue;
            if (!c->object_->activeInHierarchy_) {
                c->queuedForStart_ = false; // queued again when its object is activated
                continue;
            }
            if (!c->enabled_) {
                waiting.push_back(c); // starts once it is enabled
                continue;
            }
            c->started_ = true;
            startedAny = true;
            const ComponentType& type = *c->type_;
            if (type.hasUpdate)
                updaters_.push_back(c);
            if (type.hasLateUpdate)
                lateUpdaters_.push_back(c);
            if (type.hasFixedUpdate)
                fixedUpdaters_.push_back(c);
            c->start();
        }
        startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
        if (!startedAny)
            break;
    }
}

void Runtime::runFixedSteps() {
    // the steps whose time has come, each on the clock's count; a small tolerance keeps a step
    // due at a frame's own time from waiting a frame for a rounding
    constexpr double kDue = 1e-9;
    int steps = 0;
    while (clock_.nextFixedTime() <= clock_.time_ + kDue && steps < kMaxFixedStepsPerFrame) {
        ++steps;
        clock_.takeFixedStep();
        clock_.inFixedStep_ = true;
        runHook(fixedUpdaters_, &Component::fixedUpdate);
        physics_->step(Clock::kFixedDelta);
        clock_.inFixedStep_ = false;
    }
    if (steps == kMaxFixedStepsPerFrame)
        clock_.skipFixedStepsTo(clock_.time_ - Clock::kFixedDelta); // at most one step owed
}

// The lists change only between passes: components join them in runStarts and leave them in
// destroyPending. Walking by index up to the length at the start keeps that promise even if a
// step ever adds one, without copying the list every frame.
void Runtime::runHook(std::vector<Component*>& list, void (Component::*hook)()) {
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (Component* c = list[i]; c->isActiveAndEnabled())
            (c->*hook)();
}

void Runtime::invoke(Component& target, std::string_view operation, float seconds) {
    const OperationInfo* op = target.type_ ? target.type_->operation(operation) : nullptr;
    if (!op || !op->call) {
        log().error("Trying to invoke " + std::string(target.type_ ? target.type_->name : "?") + "." +
                    std::string(operation) + " which does not exist.");
        return;
    }
    invoke(target, op->call, seconds);
}

void Runtime::invoke(Component& target, std::function<void(Component&)> method, float seconds) {
    invocations_.push_back({clock_.time() + std::max(0.0f, seconds), invocationSeq_++, &target,
                            target.gameObject().id(), std::move(method)});
}

void Runtime::runInvocations() {
    // due now, in order of due time then of scheduling; ones scheduled meanwhile wait a frame
    std::vector<Invocation> due;
    const double now = clock_.time_ + kTimeEpsilon;
    auto split = std::stable_partition(invocations_.begin(), invocations_.end(),
                                       [&](const Invocation& i) { return i.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(invocations_.end()));
    invocations_.erase(split, invocations_.end());
    std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Invocation& i : due) {
        GameObject* owner = ObjectTable::resolve(i.owner);
        if (!owner || owner->destroyed_)
            continue;
        i.call(*i.target);
    }
}

bool Runtime::call(Component& target, std::string_view operation, const std::string* argument) {
    const OperationInfo* op = target.type_ ? target.type_->operation(operation) : nullptr;
    if (op && argument && op->callString) {
        op->callString(target, *argument);
        return true;
    }
    if (op && op->call) {
        op->call(target);
        return true;
    }
    log().error("No operation " + std::string(operation) + " on " +
                std::string(target.type_ ? target.type_->name : "?") + " of '" + target.gameObject().name() +
                "'.");
    return false;
}

// --- routines ------------------------------------------------------------------------------

void TaskAccess::suspend(std::coroutine_handle<> h, float seconds) {
    auto* task = static_cast<Runtime::Task*>(detail::currentTask);
    if (!task)
        return;
    task->leaf = h;
    task->resumeAt = task->runtime->clock().time() + std::max(0.0f, seconds);
    task->resumeFrame = task->runtime->clock().frameCount() + 1;
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    TaskAccess::suspend(h, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    TaskAccess::suspend(h, 0);
}

void Runtime::startRoutine(Component& owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root)
        return;
    auto task = std::make_unique<Task>();
    task->root = root;
    task->leaf = root;
    task->owner = &owner;
    task->ownerId = owner.gameObject().id();
    task->runtime = this;
    Task& t = *task;
    tasks_.push_back(std::move(task));
    resumeTask(t);
}

void Runtime::resumeTask(Task& task) {
    void* previous = detail::currentTask;
    detail::currentTask = &task;
    auto leaf = std::exchange(task.leaf, {});
    leaf.resume();
    detail::currentTask = previous;
    if (auto error = task.root.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log().error(std::string("A routine failed: ") + e.what());
        }
        task.root.promise().error = nullptr;
    }
}

void Runtime::runRoutines() {
    const double now = clock_.time_ + kTimeEpsilon;
    const size_t count = tasks_.size(); // routines started meanwhile wait for the next frame
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (!task.leaf || task.root.done())
            continue;
        GameObject* owner = ObjectTable::resolve(task.ownerId);
        if (!owner || owner->destroyed_)
            continue;
        if (task.resumeAt <= now && task.resumeFrame <= clock_.frames_)
            resumeTask(task);
    }
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) {
        const bool finished = t->root.done() || !ObjectTable::resolve(t->ownerId);
        if (finished)
            t->root.destroy();
        return finished;
    });
}

// --- destruction ---------------------------------------------------------------------------

void Runtime::destroyPending() {
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* object : queue) {
            if (!ObjectTable::resolve(object->id()))
                continue; // an ancestor went first
            std::vector<Component*>& gone = scratchGone_;
            std::vector<GameObject*>& stack = scratchGoneStack_;
            gone.clear();
            stack.assign(1, object);
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                for (auto& c : o->components_)
                    gone.push_back(c.get());
                for (auto& child : o->children_)
                    stack.push_back(child.get());
            }
            // onDestroy may destroy more (queued for the next round) or clone (which wakes)
            for (Component* c : gone)
                if (c->awoken_)
                    c->onDestroy();
            removeFromLists(gone);
            std::unique_ptr<GameObject> owned = object->detachFromOwner();
            owned.reset();
        }
    }
}

void Runtime::removeFromLists(const std::vector<Component*>& gone) {
    if (gone.empty())
        return;
    std::vector<Component*>& sorted = scratchSorted_;
    sorted.assign(gone.begin(), gone.end());
    std::sort(sorted.begin(), sorted.end());
    auto isGone = [&](Component* c) { return std::binary_search(sorted.begin(), sorted.end(), c); };
    auto drop = [&](std::vector<Component*>& list) { std::erase_if(list, isGone); };
    drop(updaters_);
    drop(lateUpdaters_);
    drop(fixedUpdaters_);
    drop(startQueue_);
    std::erase_if(invocations_, [&](const Invocation& i) { return isGone(i.target); });
    std::erase_if(tasks_, [&](const std::unique_ptr<Task>& t) {
        if (!isGone(t->owner))
            return false;
        t->root.destroy();
        return true;
    });
}

// Used when the runtime itself goes: every component hears onDestroy, then the lists let go of it.
void Runtime::forget(GameObject& object) {
    std::vector<Component*> gone;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            if (c->awoken_)
                c->onDestroy();
            gone.push_back(c.get());
        }
        for (auto& child : o->children_)
            stack.push_back(child.get());
    }
    removeFromLists(gone);
}

} // namespace engine
