// A subsystem above core that a world owns and keeps informed (input, scenes, animation states):
// told when shown elements leave view and when an element is destroyed, asked whether it has
// work waiting. It never runs by itself: the frame loop calls it in its place in the frame.
#pragma once
#include <vector>

namespace engine {

class Element;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Shown elements are leaving view: hidden, moved under a hidden parent, or destroyed.
    virtual void ElementsLeavingView(const std::vector<Element*>& /*leaving*/) {}
    // `e` is being destroyed: drop every reference to it.
    virtual void ElementDestroyed(const Element* /*e*/) {}
    // Whether a frame must run although nothing in the world itself is timed.
    virtual bool HasPendingWork() const { return false; }
};

}  // namespace engine
