// A pool of copies of one template element (answer buttons, keyboard letters, level buttons), so
// screens that rebuild their buttons often reuse elements instead of building new ones. Elements
// handed back wait hidden, wherever their last user placed them. The pool never shrinks.
#pragma once
#include <deque>

#include "engine/core/component.h"
#include "engine/scene/scene_manager.h"

namespace engine {
class Element;
}

namespace trivium {

class SimpleObjectPool;

// Marks an element made by a pool with the pool it came from.
class PooledObject : public engine::Component {
public:
    SimpleObjectPool* pool = nullptr;
};

class SimpleObjectPool : public engine::Component {
public:
    // Builds a fresh copy of the template; set by the scene builder.
    engine::Prefab templateElement;

    // An element of this pool, shown: the one waiting longest, or else a new copy of the template
    // (a root, with a PooledObject naming this pool). Nullptr, with an error logged, when no
    // template is set.
    engine::Element* GetObject();
    // Hands `toReturn` back: hidden and put last in the waiting line. An element that did not
    // come from this pool is destroyed, with a warning.
    void ReturnObject(engine::Element* toReturn);

private:
    std::deque<engine::Element*> inactiveInstances;  // oldest first
};

}  // namespace trivium
