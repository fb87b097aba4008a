/*
 * Keeps scene builders by name and swaps scenes in two steps: LoadScene only records a checked
 * name, and ApplyPendingLoad later hands it to LoadSceneNow, which destroys the old roots and runs
 * the builder. Scene builders and prefabs both run under a World::BuildScope.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: no scene named \"" + name + "\"; register it first");
        return;
    }
    // A second request before the load is applied replaces the first.
    pending_ = name;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("LoadScene: no scene named \"" + name + "\"; register it first");
        return false;
    }
    // Cleared before the builder runs, so a LoadScene made while building stays pending.
    pending_.clear();
    world_.DestroySceneRoots();
    current_ = name;
    World::BuildScope scope(world_);
    try {
        it->second(world_);
    } catch (const std::exception& e) {
        Log::Error("building scene \"" + name + "\" failed: " + e.what());
    }
    return true;
}

std::string SceneManager::RegisteredNames() const {
    std::string names;
    for (const auto& [name, builder] : builders_) names += (names.empty() ? "" : ", ") + name;
    return names;
}

void SceneManager::ApplyPendingLoad() {
    if (pending_.empty()) return;
    // Copied because LoadSceneNow takes a reference and clears pending_ before it stores the name
    // in current_.
    std::string name = pending_;
    LoadSceneNow(name);
}

Element* Instantiate(World& world, const Prefab& prefab, Element* parent) {
    if (!prefab) return nullptr;
    World::BuildScope scope(world);
    Element* root = prefab(world);
    if (root && parent) root->SetParent(parent);
    return root;
}

}  // namespace engine
