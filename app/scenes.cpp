#include "app/scenes.h"

#include "app/demo_scene.h"

namespace app {
namespace {
struct SceneSet {
    void (*registrar)(engine::World&);
    const char* first;
};
// The program's scenes and where it starts; the game's own scenes replace the demo here.
constexpr SceneSet kScenes{&RegisterDemoScene, kDemoSceneName};
}  // namespace

void RegisterScenes(engine::World& world) { kScenes.registrar(world); }
std::string FirstSceneName() { return kScenes.first; }

}  // namespace app
