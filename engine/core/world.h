// The world: every element of the running game, its timed work (routines, delayed calls, what
// moves), the clock, the subsystems above core it owns (input, scenes, animation states) and the
// services a host plugs in (platform, audio, text measuring). The frame loop (loop/) runs its
// phases in order; it does not open windows, read devices or draw: hosts do.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/world_system.h"

namespace engine {

class Behaviour;
class Platform;
class AudioDevice;
class SceneManager;
class InputSystem;
class AnimationLibrary;
class TextMeasurer;
class FrameLoop;

struct RoutineTask {
    Routine root;
    coro::coroutine_handle<> current;
    Behaviour* owner = nullptr;
    World* world = nullptr;
    RoutineId id = 0;
    double wakeAt = 0;
    bool realtime = false;
    int64_t notBeforeFrame = 0;
    bool running = false;
    bool cancelled = false;
};

// What a host or a test may watch: every animation state played and every routine error.
struct AnimationPlayRecord {
    std::string path;
    std::string state;
    double time;
    bool entry;  // the automatic return to the entry state when the element is shown
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the current host runs; set by the host for the engine's static helpers.
    static World* Current();
    static void SetCurrent(World* world);

    // Creates a root element (a root of the current scene).
    Element* Create(std::string name);
    const std::vector<std::unique_ptr<Element>>& roots() const { return roots_; }
    // An element by path from a root ("Canvas/MainMenu/StartButton"), or else the first element of
    // that name anywhere, preferring one active in the hierarchy. Nullptr when none.
    Element* Find(std::string_view pathOrName) const;

    // Marks a root (or the root of the given element) to survive scene loads.
    void DontDestroyOnLoad(Element* element);
    bool IsPersistent(const Element* root) const;
    // Destroys every root that is not persistent, now. The scene manager calls it on a load.
    void DestroySceneRoots();
    // Destroys everything, persistent roots too, with every OnDestroy. Hosts call it before the
    // services the components use (audio, platform) go away.
    void Shutdown();

    // While a build scope is open, new components wait to be awoken until the outermost scope
    // closes, so a scene or prefab builder can wire fields before Awake runs.
    void BeginBuild();
    void EndBuild();
    struct BuildScope {
        explicit BuildScope(World& w) : world(w) { world.BeginBuild(); }
        ~BuildScope() { world.EndBuild(); }
        World& world;
    };

    // The phases of a frame, which the frame loop runs in its order (see loop/frame_loop.h).
    void BeginFrame();
    // Starts the components waiting for their first frame.
    void StartPending();
    void UpdateComponents();
    void RunInvokes();
    void RunRoutines();
    // Steps everything registered as moving (animations, then fades).
    void RunMotions();
    void FlushDestroys();
    void Compact();
    // Whether anything is timed (a routine, a delayed call, an animation or a fade in progress, or
    // work a subsystem has waiting): an idle host may sleep until the next event when false.
    bool HasPendingWork() const;
    // Asks for one more frame even when nothing else is timed (for work counted in frames, such as
    // an advertisement that loads a few frames later); asked again each frame while still needed.
    void RequestFrame() { frameRequested_ = true; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    InputSystem& input() { return *input_; }
    AnimationLibrary& animations() { return *animations_; }

    Platform* platform() const { return platform_; }
    void SetPlatform(Platform* p) { platform_ = p; }
    AudioDevice* audio() const { return audio_; }
    void SetAudio(AudioDevice* a) { audio_ = a; }
    TextMeasurer* textMeasurer() const { return textMeasurer_; }
    void SetTextMeasurer(TextMeasurer* m) { textMeasurer_ = m; }

    // Watchers of what happens, for the headless host's records.
    std::function<void(const AnimationPlayRecord&)> onAnimationPlayed;

    // Internal, for Element and Behaviour.
    void RegisterComponent(Component* c);
    void MarkForDestroy(Element* e);
    void SetActiveInternal(Element* e, bool active);
    void ReparentInternal(Element* e, Element* newParent);
    // For the burst rule of taps: an active element grows out of, or shrinks to, a scale of 0.
    void NoteAppearing(Element* e);
    void NoteVanishing(Element* e);
    std::unique_ptr<Element> NewElement(std::string name);
    RoutineId StartRoutine(Behaviour* owner, Routine routine);
    void StopRoutine(Behaviour* owner, RoutineId id);
    void StopRoutines(Behaviour* owner);
    bool IsRoutineRunning(RoutineId id) const;
    uint64_t AddInvoke(Behaviour* owner, double seconds, std::function<void()> fn);
    void CancelInvoke(Behaviour* owner, uint64_t id);
    void CancelInvokes(Behaviour* owner);
    bool HasInvokes(const Behaviour* owner) const;
    void ComponentEnabledChanged(Component* c);
    // Animators and fades register while they move, so the frame only visits those.
    void AddAnimating(Component* c);
    void AddFading(Component* c);

private:
    bool frameRequested_ = false;
    struct Invocation {
        Behaviour* owner;
        uint64_t id;
        double due;
        int64_t notBeforeFrame;
        std::function<void()> fn;
        bool cancelled = false;
    };

    friend class FrameLoop;  // installs the subsystems
    void AwakeComponent(Component* c);
    void FireEnable(Component* c);
    // Calls OnDisable; first stops the component's routines unless the caller already has.
    void FireDisable(Component* c, bool stopRoutines = true);
    // Stops the routines of every behaviour in `subtree`, in one pass over them.
    void StopRoutinesOf(const std::vector<Element*>& subtree);
    void ResumeTask(RoutineTask& task);
    void DestroyNow(Element* e);
    // Tells input's burst rule where the shown ones among `subtree` stood.
    void NoteLeavingView(const std::vector<Element*>& subtree);
    // Marks the components of a subtree being freed destroyed and takes them out of every list.
    void ForgetComponents(const std::vector<Component*>& dying);
    static bool Runnable(const Component* c);

    // Declared first, so they outlive every element and component.
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    SceneManager* scenes_ = nullptr;
    InputSystem* input_ = nullptr;
    AnimationLibrary* animations_ = nullptr;
    Time time_;
    std::vector<std::unique_ptr<Element>> roots_;
    std::vector<const Element*> persistentRoots_;
    std::vector<Component*> components_;   // creation order; nulled when destroyed
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    std::vector<Element*> destroyQueue_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<Invocation> invokes_;
    std::vector<Component*> animating_;
    std::vector<Component*> fading_;
    uint64_t nextId_ = 1;
    bool needsCompact_ = false;
    Platform* platform_ = nullptr;
    AudioDevice* audio_ = nullptr;
    TextMeasurer* textMeasurer_ = nullptr;
};

}  // namespace engine
