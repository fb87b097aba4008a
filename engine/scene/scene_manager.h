// Scenes by name: each is a builder that makes the scene's roots. A load takes effect at the end of
// the frame: every root not marked persistent is destroyed, then the new scene is built.
// Prefabs are builder functions too: Instantiate runs one inside a build scope.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/world_system.h"

namespace engine {

class World;
class Element;

using SceneBuilder = std::function<void(World&)>;
// Builds a fresh, fully wired element tree and returns its root (a root of the world).
using Prefab = std::function<Element*(World&)>;

class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world) : world_(world) {}

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    // The registered names in alphabetical order, comma separated (for "no scene named" messages).
    std::string RegisteredNames() const;
    // Asks for `name` to replace the current scene at the end of this frame. An unknown name is
    // logged and ignored.
    void LoadScene(const std::string& name);
    // Replaces the current scene at once; for starting a host, outside a frame.
    bool LoadSceneNow(const std::string& name);
    const std::string& currentScene() const { return current_; }
    bool HasPendingLoad() const { return !pending_.empty(); }
    bool HasPendingWork() const override { return HasPendingLoad(); }
    // Called by the frame loop at the end of a frame.
    void ApplyPendingLoad();

private:
    World& world_;
    std::map<std::string, SceneBuilder> builders_;
    std::string current_;
    std::string pending_;
};

// Builds a copy of the prefab with Awake deferred until it is wired; places it under `parent`
// (nullptr: a root). Returns the copy's root, or nullptr if the prefab made nothing.
Element* Instantiate(World& world, const Prefab& prefab, Element* parent = nullptr);

}  // namespace engine
