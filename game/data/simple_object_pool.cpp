/*
 * Hands out elements from a waiting line and builds a new one only when the line is empty. A
 * PooledObject put on each new element names its pool, and ReturnObject uses it to decide between
 * queueing and destroying.
 */
#include "game/data/simple_object_pool.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace trivium {

engine::Element* SimpleObjectPool::GetObject() {
    engine::Element* instance = nullptr;
    if (!inactiveInstances.empty()) {
        instance = inactiveInstances.front();
        inactiveInstances.pop_front();
    } else {
        // Checked only when nothing waits, so a pool without a template can still hand out
        // returned elements.
        if (!templateElement) {
            engine::Log::Error("SimpleObjectPool on " + element()->Path() +
                               " has no templateElement; set it in the scene builder");
            return nullptr;
        }
        instance = engine::Instantiate(world(), templateElement);
        if (!instance) {
            engine::Log::Error("SimpleObjectPool on " + element()->Path() +
                               ": its templateElement built nothing; make the prefab return its root");
            return nullptr;
        }
        // Added once, at building; the mark stays on through later reuse.
        instance->Add<PooledObject>()->pool = this;
    }
    instance->SetActive(true);
    return instance;
}

void SimpleObjectPool::ReturnObject(engine::Element* toReturn) {
    if (!toReturn) {
        engine::Log::Error("SimpleObjectPool on " + element()->Path() + ": ReturnObject was given no element");
        return;
    }
    PooledObject* pooled = toReturn->Get<PooledObject>();
    // An element marked by another pool fails this test too and is destroyed, not passed on to its
    // own pool.
    if (pooled && pooled->pool == this) {
        toReturn->SetActive(false);
        inactiveInstances.push_back(toReturn);
        return;
    }
    engine::Log::Warning(toReturn->name() + " was returned to a pool it wasn't spawned from! Destroying.");
    toReturn->Destroy();
}

}  // namespace trivium
