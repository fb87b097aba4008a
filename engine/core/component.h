// The base of everything attached to an element: the lifecycle hooks the frame loop calls.
// Components do not own time; Behaviour adds delayed calls and routines.
#pragma once

namespace engine {

class Element;
class World;
class Time;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Element* element() const { return element_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    // Turns the component's Update and hooks on or off; fires OnEnable/OnDisable when it matters.
    void SetEnabled(bool enabled);
    // Enabled, awake, on an element active in the hierarchy and not being destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

protected:
    Component() = default;
    // Once, when the element is first active in the hierarchy (after a scene or prefab is built).
    virtual void Awake() {}
    // Each time the component becomes active and enabled; after Awake.
    virtual void OnEnable() {}
    // Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, at the start of the first frame in which it is active, before that frame's input.
    virtual void Start() {}
    virtual void Update() {}
    // When the component or its element is destroyed; only for components that were awoken.
    virtual void OnDestroy() {}
    // What moves from frame to frame (an animator's state, a graphic's fade): while registered
    // with World::AddAnimating or AddFading, called each frame; false once at rest.
    virtual bool StepMotion(const Time& /*time*/) { return false; }

private:
    friend class Element;
    friend class World;
    Element* element_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace engine
