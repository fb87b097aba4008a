/*
 * Owns the element tree and drives the components on it through waking, enabling, starting,
 * updating and destruction, along with their routines, delayed calls and motions. An active
 * component wakes when registered, or when the outermost build closes, and StartPending must have
 * started it before UpdateComponents will touch it. Marked elements wait in a queue for
 * FlushDestroys; DestroyNow then runs the hooks, has the lists forget the components and frees the
 * subtree. Hooks can change the lists while a pass walks them, so entries are blanked or flagged
 * first and erased later, and Compact must run between passes, not inside one.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Exceptions never cross the frame loop: a failing hook is logged with where it happened.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The message reads the element's path after the hook has thrown, so the component and its
        // element must still exist at that point.
        Log::Error(std::string(hook) + " of a component on " + c->element()->Path() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of a component on " + c->element()->Path() + " failed");
    }
}

// Parents come before their children, and siblings in list order; DestroyNow runs its hooks in
// this order.
void CollectSubtree(Element* e, std::vector<Element*>& out) {
    out.push_back(e);
    for (auto& ch : e->children()) CollectSubtree(ch.get(), out);
}

void TellLeavingView(const std::vector<std::unique_ptr<WorldSystem>>& systems, const std::vector<Element*>& leaving) {
    for (auto& s : systems) s->ElementsLeavingView(leaving);
}
}  // namespace

World* World::Current() { return g_current; }
// The tick source holds a bare pointer to the world, which is why the destructor clears it when
// the dying world is the current one.
void World::SetCurrent(World* world) {
    g_current = world;
    if (world)
        Random::SetTickSource([world] { return world->time().TickCountMs(); });
    else
        Random::SetTickSource(nullptr);
}

World::World() = default;

World::~World() {
    Shutdown();
    if (g_current == this) SetCurrent(nullptr);
}

void World::Shutdown() {
    // Tear down like a scene unload so every component gets its OnDestroy.
    persistentRoots_.clear();
    // With the persistent list just emptied, no root is spared. The queue, tasks and delayed calls
    // are cleared afterwards because the hooks run here may still add to them.
    DestroySceneRoots();
    destroyQueue_.clear();
    tasks_.clear();
    invokes_.clear();
}

std::unique_ptr<Element> World::NewElement(std::string name) {
    return std::unique_ptr<Element>(new Element(this, std::move(name)));
}

Element* World::Create(std::string name) {
    auto e = NewElement(std::move(name));
    Element* raw = e.get();
    roots_.push_back(std::move(e));
    return raw;
}

// An active match wins over an inactive one met earlier; the first inactive match is returned only
// when no active one turns up. An empty name finds nothing.
Element* World::Find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    size_t slash = pathOrName.find('/');
    if (slash != std::string_view::npos) {
        // "Menu/Panel/Start" splits into "Menu" and "Panel/Start"; the rest is looked up from each
        // element that bears the first name, roots before deeper ones.
        std::string_view first = pathOrName.substr(0, slash), rest = pathOrName.substr(slash + 1);
        Element* inactiveMatch = nullptr;
        for (auto& r : roots_)
            if (r->name() == first && !r->destroyPending())
                if (Element* e = r->Find(rest)) {
                    if (e->activeInHierarchy()) return e;
                    if (!inactiveMatch) inactiveMatch = e;
                }
        // A path may also start below a root ("MainMenu/StartButton").
        std::vector<const Element*> stack;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            const Element* e = stack.back();
            stack.pop_back();
            if (e->name() == first && !e->destroyPending())
                if (Element* found = e->Find(rest)) {
                    if (found->activeInHierarchy()) return found;
                    if (!inactiveMatch) inactiveMatch = found;
                }
            for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) stack.push_back(it->get());
        }
        return inactiveMatch;
    }
    Element* inactiveMatch = nullptr;
    std::vector<const Element*> stack;
    // Pushed in reverse so that they pop in list order, giving a depth-first walk with parents
    // before children.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Element* e = stack.back();
        stack.pop_back();
        // An element marked for destruction is not returned itself, but the walk still goes on to
        // its children.
        if (e->name() == pathOrName && !e->destroyPending()) {
            if (e->activeInHierarchy()) return const_cast<Element*>(e);
            if (!inactiveMatch) inactiveMatch = const_cast<Element*>(e);
        }
        for (auto it = e->children().rbegin(); it != e->children().rend(); ++it) stack.push_back(it->get());
    }
    return inactiveMatch;
}

void World::DontDestroyOnLoad(Element* element) {
    if (!element) return;
    Element* root = element;
    while (root->parent()) root = root->parent();
    if (root != element)
        Log::Warning("DontDestroyOnLoad on " + element->Path() + ": only roots persist; keeping its root");
    if (!IsPersistent(root)) persistentRoots_.push_back(root);
}

// Looks up exactly this element: a child of a persistent root gives false.
bool World::IsPersistent(const Element* root) const {
    return std::find(persistentRoots_.begin(), persistentRoots_.end(), root) != persistentRoots_.end();
}

void World::DestroySceneRoots() {
    // Gathered first because DestroyNow erases from roots_, which would upset a loop running over
    // it.
    std::vector<Element*> doomed;
    for (auto& r : roots_)
        if (!IsPersistent(r.get())) doomed.push_back(r.get());
    for (Element* e : doomed) DestroyNow(e);
}

void World::BeginBuild() { ++buildDepth_; }

// Builds nest, and only the outermost close wakes anything; a call without an open build does
// nothing.
void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Component*> batch;
    // Swapped out before the loop, since an Awake hook may open a build of its own and add to
    // pendingAwake_. A component whose element is inactive now is dropped here and wakes when the
    // element is activated.
    batch.swap(pendingAwake_);
    for (Component* c : batch)
        if (c && !c->destroyed_ && c->element()->activeInHierarchy()) AwakeComponent(c);
}

// The component is queued for Start in either case, even on an inactive element; StartPending
// holds it back until it can run.
void World::RegisterComponent(Component* c) {
    components_.push_back(c);
    pendingStart_.push_back(c);
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else if (c->element()->activeInHierarchy())
        AwakeComponent(c);
}

void World::AwakeComponent(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set before the hook, so an Awake that switches its own element off and on does not run a
    // second time.
    c->awoken_ = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
    // Read afresh after Awake, which may have disabled the component, hidden its element or
    // already caused OnEnable.
    if (!c->destroyed_ && c->enabled_ && c->element()->activeInHierarchy() && !c->enabledCalled_) FireEnable(c);
}

void World::FireEnable(Component* c) {
    // Set before the hook, so that an OnEnable which disables its own component is answered with
    // an OnDisable.
    c->enabledCalled_ = true;
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

// Routines stop before OnDisable runs. DestroyNow passes false for stopRoutines, having stopped
// them for the whole subtree beforehand.
void World::FireDisable(Component* c, bool stopRoutines) {
    c->enabledCalled_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && stopRoutines) StopRoutines(b);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

// Calls a hook only when the combined state of enabled and active flips. Enabling a component on a
// hidden element does nothing until the element is shown.
void World::ComponentEnabledChanged(Component* c) {
    if (!c->awoken_ || c->destroyed_) return;
    bool shouldRun = c->enabled_ && c->element()->activeInHierarchy();
    if (shouldRun && !c->enabledCalled_) FireEnable(c);
    if (!shouldRun && c->enabledCalled_) FireDisable(c);
}

namespace {
void FireActivation(World& w, const std::vector<Element*>& changed, int buildDepth,
                    const std::function<void(Component*)>& awake, const std::function<void(Component*)>& enable,
                    const std::function<void(Component*)>& disable) {
    (void)w;
    for (Element* e : changed) {
        const auto& comps = e->components();
        // By index, with the active state read again for each component, because a hook may add
        // components or switch the element the other way.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (e->activeInHierarchy()) {
                (void)buildDepth;  // components made inside a build wake when it closes (see awake)
                awake(c);
                enable(c);
            } else {
                disable(c);
            }
        }
    }
}
}  // namespace

void World::SetActiveInternal(Element* e, bool active) {
    e->activeSelf_ = active;
    std::vector<Element*> changed;
    e->RefreshActive(changed);
    // The systems are told before the first OnDisable hook runs.
    if (!active) TellLeavingView(systems_, changed);
    FireActivation(
        *this, changed, buildDepth_,
        [&](Component* c) {
            // While a build is open nothing wakes here, and the enable step skips the component
            // too, as it asks for awoken_.
            if (!c->awoken_ && buildDepth_ == 0) AwakeComponent(c);
        },
        [&](Component* c) {
            // AwakeComponent may just have called OnEnable; enabledCalled_ prevents a second call.
            if (c->awoken_ && c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && c->element()->activeInHierarchy())
                FireEnable(c);
        },
        [&](Component* c) {
            if (c->enabledCalled_) FireDisable(c);
        });
}

void World::ReparentInternal(Element* e, Element* newParent) {
    auto& from = e->parent_ ? e->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [e](const auto& p) { return p.get() == e; });
    if (it == from.end()) return;
    // Ownership is taken out of the slot before the erase, which would otherwise free the element
    // with its subtree.
    std::unique_ptr<Element> owned = std::move(*it);
    from.erase(it);
    auto& to = newParent ? newParent->children_ : roots_;
    // The element becomes the last sibling in its new place, also when the parent stays the same.
    to.push_back(std::move(owned));
    e->parent_ = newParent;
    // Persistence belongs to roots, so an element that gains a parent loses its own entry.
    if (newParent) std::erase(persistentRoots_, e);
    std::vector<Element*> changed;
    e->RefreshActive(changed);
    if (!changed.empty()) {
        if (!e->activeInHierarchy()) TellLeavingView(systems_, changed);
        FireActivation(
            *this, changed, buildDepth_,
            [&](Component* c) {
                if (!c->awoken_ && buildDepth_ == 0) AwakeComponent(c);
            },
            [&](Component* c) {
                if (c->awoken_ && c->enabled_ && !c->enabledCalled_ && !c->destroyed_ &&
                    c->element()->activeInHierarchy())
                    FireEnable(c);
            },
            [&](Component* c) {
                if (c->enabledCalled_) FireDisable(c);
            });
    }
}

// Leaves out elements that were already hidden or are themselves marked for destruction.
void World::NoteLeavingView(const std::vector<Element*>& subtree) {
    std::vector<Element*> shown;
    for (Element* e : subtree)
        if (e->activeInHierarchy() && !e->destroyPending_) shown.push_back(e);
    TellLeavingView(systems_, shown);
}

void World::NoteAppearing(Element* e) {
    if (!e->activeInHierarchy()) return;
    // Stamped on the clock that taps and keys are timed on, so the two can be compared even if the
    // frame clock has rested.
    e->shownAt_ = time_.realTime();
    e->shownFrame_ = time_.frameCount();
}

void World::NoteVanishing(Element* e) {
    if (!e->activeInHierarchy()) return;
    std::vector<Element*> subtree;
    CollectSubtree(e, subtree);
    NoteLeavingView(subtree);
}

void World::MarkForDestroy(Element* e) {
    if (!e || e->destroyPending_) return;
    // Hit tests skip it from now on, so it leaves the view now, not at the end of the frame.
    std::vector<Element*> subtree;
    CollectSubtree(e, subtree);
    NoteLeavingView(subtree);
    // Set only after NoteLeavingView, which skips marked elements and would leave this one out.
    // The flag goes on the top element alone, and it keeps a second call from queueing the element
    // twice.
    e->destroyPending_ = true;
    destroyQueue_.push_back(e);
}

// The gate for both Start and Update. The caller must pass a component that still exists, or null.
bool World::Runnable(const Component* c) {
    return c && !c->destroyed_ && c->awoken_ && c->enabled_ && c->element()->activeInHierarchy() &&
           !c->element()->destroyPending();
}

void World::BeginFrame() {
    // Makes random generators seed from this world's clock for the frame.
    if (g_current != this) SetCurrent(this);
    // Cleared at the start, so a request made during the frame is still there for HasPendingWork
    // after it.
    frameRequested_ = false;
}

void World::StartPending() {
    // Starts may create components that start in the same pass; the cap stops a runaway chain.
    for (int pass = 0; pass < 64; ++pass) {
        std::vector<Component*> batch;
        // Start hooks may register components, so the list is emptied into a batch before any hook
        // runs.
        batch.swap(pendingStart_);
        std::vector<Component*> keep;
        bool any = false;
        for (Component* c : batch) {
            if (!c || c->destroyed_ || c->started_) continue;
            if (Runnable(c)) {
                // Set before the hook, so the component is not started again, even if Start
                // throws.
                c->started_ = true;
                any = true;
                Guarded(c, "Start", [&] { c->Start(); });
            } else {
                keep.push_back(c);
            }
        }
        // Those still waiting go ahead of the ones registered during this pass, which keeps the
        // order of registration.
        keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
        pendingStart_.swap(keep);
        // A pass that started nothing ends the loop; otherwise components waiting to be shown
        // would use up all the passes.
        if (!any) break;
    }
}

void World::UpdateComponents() {
    // The count is fixed up front, so components added by an Update wait for the next call.
    // Destroyed ones turn null in place, which keeps the indexes valid.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && Runnable(c)) Guarded(c, "Update", [&] { c->Update(); });
    }
}

uint64_t World::AddInvoke(Behaviour* owner, double seconds, std::function<void()> fn) {
    uint64_t id = nextId_++;
    // With a delay of 0 the call is due at once and can still run in the same frame if RunInvokes
    // comes later in it.
    invokes_.push_back({owner, id, time_.time() + seconds, time_.frameCount(), std::move(fn)});
    return id;
}

void World::CancelInvoke(Behaviour* owner, uint64_t id) {
    // Entries are only flagged here; RunInvokes erases them at its end.
    for (auto& inv : invokes_)
        if (inv.owner == owner && inv.id == id) inv.cancelled = true;
}

void World::CancelInvokes(Behaviour* owner) {
    for (auto& inv : invokes_)
        if (inv.owner == owner) inv.cancelled = true;
}

bool World::HasInvokes(const Behaviour* owner) const {
    for (auto& inv : invokes_)
        if (inv.owner == owner && !inv.cancelled) return true;
    return false;
}

void World::RunInvokes() {
    const double now = time_.time();
    // Holds times and ids, not references, because a call may add others and move the vector's
    // storage. Calls added meanwhile wait for the next RunInvokes.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& inv : invokes_)
        if (!inv.cancelled && time_.frameCount() >= inv.notBeforeFrame && now >= inv.due - Time::kEpsilon)
            due.emplace_back(inv.due, inv.id);
    // Earlier times first, then lower ids: two calls due at 1.0 with ids 7 and 5 run as 5, 7.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(), [id = id](const Invocation& i) { return i.id == id; });
        // A call that ran earlier in this loop may have cancelled this one.
        if (it == invokes_.end() || it->cancelled) continue;
        // Flagged and moved out before it runs, as the call may grow invokes_ and leave the
        // iterator dangling.
        it->cancelled = true;
        std::function<void()> fn = std::move(it->fn);
        Behaviour* owner = it->owner;
        if (owner->destroyed_) continue;
        Guarded(owner, "delayed call", fn);
    }
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

RoutineId World::StartRoutine(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* raw = task.get();
    raw->root = std::move(routine);
    raw->root.handle().promise().task = raw;
    raw->current = raw->root.handle();
    raw->owner = owner;
    raw->world = this;
    raw->id = nextId_++;
    raw->wakeAt = time_.time();
    // Stored before the first step, so that step can already stop its owner's routines. The task
    // sits behind a unique_ptr, so raw holds even when the step starts more routines and tasks_
    // grows.
    tasks_.push_back(std::move(task));
    ResumeTask(*raw);
    return raw->id;
}

void World::ResumeTask(RoutineTask& task) {
    // A coroutine must not be destroyed while it executes. While this flag is set, the stop
    // methods only mark the task, and the frames are freed below once it has suspended.
    task.running = true;
    task.current.resume();
    task.running = false;
    // A finished routine is flagged like a stopped one, which is how Compact and IsRoutineRunning
    // recognise it.
    if (task.root.done()) task.cancelled = true;
    if (task.cancelled) task.root = Routine{};  // suspended now: safe to free its frames
}

// Owner and id must both match. The entry itself stays in tasks_ until Compact, so a loop over the
// list is not disturbed.
void World::StopRoutine(Behaviour* owner, RoutineId id) {
    for (auto& t : tasks_)
        if (t->owner == owner && t->id == id) {
            t->cancelled = true;
            if (!t->running) t->root = Routine{};
        }
}

void World::StopRoutines(Behaviour* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->cancelled) {
            t->cancelled = true;
            if (!t->running) t->root = Routine{};
        }
}

// False for finished, stopped and unknown ids alike, whether or not Compact has run since.
bool World::IsRoutineRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id) return !t->cancelled;
    return false;
}

void World::RunRoutines() {
    // Routines started during this pass have already taken their first step, so they are not
    // resumed again until the next pass.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->cancelled || t->running) continue;
        double now = t->realtime ? time_.unscaledTime() : time_.time();
        if (time_.frameCount() >= t->notBeforeFrame && now >= t->wakeAt - Time::kEpsilon) ResumeTask(*t);
    }
}

void World::AddAnimating(Component* c) {
    // A component listed twice would be stepped twice in one frame.
    if (std::find(animating_.begin(), animating_.end(), c) == animating_.end()) animating_.push_back(c);
}

void World::AddFading(Component* c) {
    if (std::find(fading_.begin(), fading_.end(), c) == fading_.end()) fading_.push_back(c);
}

void World::RunMotions() {
    // Those that come to rest leave the list. A step may destroy others (their entries turn null in
    // place) or register new ones (appended, stepped from the next frame).
    auto stepAll = [this](std::vector<Component*>& moving) {
        const size_t n = moving.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* m = moving[i]; m && !m->StepMotion(time_)) moving[i] = nullptr;
        std::erase(moving, nullptr);
    };
    stepAll(animating_);
    stepAll(fading_);
}

void World::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        Element* e = destroyQueue_.front();
        // Taken off the queue before its hooks run. Anything they mark joins the end and is
        // destroyed in this same flush.
        destroyQueue_.erase(destroyQueue_.begin());
        DestroyNow(e);
    }
}

void World::DestroyNow(Element* root) {
    std::vector<Element*> subtree;
    CollectSubtree(root, subtree);
    if (!root->destroyPending_) NoteLeavingView(subtree);  // a marked one was noted when marked
    // Hidden first, then destroyed, as when a scene unloads. By index: a hook may add components.
    // Every routine of the subtree stops in one pass before the first hook, not a pass each.
    StopRoutinesOf(subtree);
    for (Element* e : subtree)
        for (size_t i = 0; i < e->components_.size(); ++i)
            if (Component* c = e->components_[i].get(); c->enabledCalled_) FireDisable(c, false);
    for (Element* e : subtree)
        for (size_t i = 0; i < e->components_.size(); ++i)
            if (Component* c = e->components_[i].get(); c->awoken_ && !c->destroyed_)
                Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    // The hooks may have made elements below it: those are freed too, so they are forgotten too.
    std::unordered_set<const Element*> gone(subtree.begin(), subtree.end());
    std::vector<Element*> now;
    CollectSubtree(root, now);
    // insert reports false for elements already known, so only the new ones are appended.
    for (Element* e : now)
        if (gone.insert(e).second) subtree.push_back(e);
    std::vector<Component*> dying;
    for (Element* e : subtree)
        for (auto& c : e->components_) dying.push_back(c.get());
    ForgetComponents(dying);
    // The systems are told while the elements are still allocated, so they can drop what they hold
    // under these pointers.
    for (Element* e : subtree)
        for (auto& s : systems_) s->ElementDestroyed(e);
    // If a parent and then its child were marked, destroying the parent frees both; without this
    // the queue would still hold the freed child.
    std::erase_if(destroyQueue_, [&](Element* q) { return gone.count(q) > 0; });
    std::erase_if(persistentRoots_, [&](const Element* q) { return gone.count(q) > 0; });
    auto& list = root->parent_ ? root->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [root](const auto& p) { return p.get() == root; });
    if (it != list.end()) list.erase(it);  // frees the subtree
}

// The owners are gathered into a set first, so tasks_ is walked once however many components the
// subtree has.
void World::StopRoutinesOf(const std::vector<Element*>& subtree) {
    if (tasks_.empty()) return;
    std::unordered_set<const Behaviour*> owners;
    for (Element* e : subtree)
        for (auto& c : e->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) owners.insert(b);
    for (auto& t : tasks_)
        if (!t->cancelled && t->owner && owners.count(t->owner)) {
            t->cancelled = true;
            if (!t->running) t->root = Routine{};
        }
}

// Entries become null instead of being erased, because UpdateComponents or RunMotions may be
// walking the same list by index. Must run before the components are freed.
void World::ForgetComponents(const std::vector<Component*>& dying) {
    if (dying.empty()) return;
    // One pass over each list for the whole subtree: a pass per component made leaving a screen of
    // thousands of elements take time in the square of their number.
    std::unordered_set<const void*> gone;
    gone.reserve(dying.size() * 2);
    for (Component* c : dying) {
        c->destroyed_ = true;
        gone.insert(c);
        // A Behaviour may sit at another address inside the same object.
        if (auto* b = dynamic_cast<Behaviour*>(c)) gone.insert(b);
    }
    auto forget = [&](auto& list) {
        for (auto& p : list)
            if (p && gone.count(p)) p = nullptr;
    };
    forget(components_);
    forget(pendingStart_);
    forget(pendingAwake_);
    forget(animating_);
    forget(fading_);
    for (auto& t : tasks_)
        if (t->owner && gone.count(t->owner)) {
            if (!t->cancelled) {
                // Catches routines that the OnDisable and OnDestroy hooks started after
                // StopRoutinesOf had run.
                t->cancelled = true;
                if (!t->running) t->root = Routine{};
            }
            // A task that is still running outlives its owner until it suspends, so it must not
            // keep the pointer.
            t->owner = nullptr;
        }
    for (auto& inv : invokes_)
        if (gone.count(inv.owner)) inv.cancelled = true;
    needsCompact_ = true;
}

void World::Compact() {
    // Cancelled tasks go on each call, while the null entries below are swept only after
    // ForgetComponents has left some. A running task stays, since ResumeTask still uses it after
    // the step returns.
    std::erase_if(tasks_, [](const auto& t) { return t->cancelled && !t->running; });
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(components_, nullptr);
    std::erase(pendingStart_, nullptr);
    std::erase(pendingAwake_, nullptr);
    std::erase(animating_, nullptr);
    std::erase(fading_, nullptr);
    std::erase_if(invokes_, [](const Invocation& i) { return i.cancelled; });
}

// A routine or delayed call that is still waiting counts, however far off its time is.
bool World::HasPendingWork() const {
    for (auto& t : tasks_)
        if (!t->cancelled) return true;
    for (auto& inv : invokes_)
        if (!inv.cancelled) return true;
    if (frameRequested_ || !animating_.empty() || !fading_.empty()) return true;
    for (auto& s : systems_)
        if (s->HasPendingWork()) return true;
    return false;
}

}  // namespace engine
