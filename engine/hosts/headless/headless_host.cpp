#include "engine/hosts/headless/headless_host.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/anim/animation_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
// Anything by that name, a dangling link too: such a file is read, and refused.
bool Present(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}
}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : options_(std::move(options)), platform_(options_.assetRoot, options_.dataFolder), audio_(world_.time()) {
    World::SetCurrent(&world_);
    world_.SetPlatform(&platform_);
    world_.SetAudio(&audio_);
    world_.SetTextMeasurer(&measurer_);
    world_.time().SetFrameDelta(options_.step);
    AudioListener::SetVolume(1);
    world_.onAnimationPlayed = [this](const AnimationPlayRecord& r) { animations_.push_back(r); };
    // An empty asset root is a test that runs without assets: no states, and no error.
    std::string anims = options_.assetRoot + "/animations.json";
    if (!options_.assetRoot.empty() && (options_.requireAnimations || Present(anims)))
        if (auto err = world_.animations().LoadFile(anims)) platform_.Fatal(*err);
}

HeadlessHost::~HeadlessHost() {
    World::SetCurrent(&world_);
    world_.Shutdown();
    world_.onAnimationPlayed = nullptr;
    if (World::Current() == &world_) World::SetCurrent(nullptr);
}

void HeadlessHost::ClearRecords() {
    animations_.clear();
    audio_.ClearRecords();
}

bool HeadlessHost::StartScene(const std::string& name) { return world_.scenes().LoadSceneNow(name); }

void HeadlessHost::Step() {
    World::SetCurrent(&world_);
    loop_.Frame();
    if (onRender) onRender(world_);
    world_.time().Advance(options_.step);
}

int64_t HeadlessHost::StepsFor(double seconds) const {
    double steps = std::ceil(seconds / options_.step - 1e-6);
    // Converting a double past the integer range is undefined; no caller means such a wait.
    if (!(steps > 0)) return 0;
    if (steps >= 9.0e18) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(steps);
}

void HeadlessHost::Advance(double seconds) {
    for (int64_t i = StepsFor(seconds); i > 0; --i) Step();
}

}  // namespace engine
