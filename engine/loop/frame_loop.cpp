/*
 * Wires three subsystems into a world, which owns them while the loop keeps only a reference, then
 * steps that world through one fixed sequence of phases per call.
 */
#include "engine/loop/frame_loop.h"

#include <memory>

#include "engine/anim/animation_library.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"

namespace engine {

FrameLoop::FrameLoop(World& world) : world_(world) {
    auto scenes = std::make_unique<SceneManager>(world);
    auto input = std::make_unique<InputSystem>(world);
    auto animations = std::make_unique<AnimationLibrary>();
    // Taken before the moves below, which leave the local pointers null; the objects themselves
    // stay put, so these addresses remain good.
    world.scenes_ = scenes.get();
    world.input_ = input.get();
    world.animations_ = animations.get();
    world.systems_.push_back(std::move(scenes));
    world.systems_.push_back(std::move(input));
    world.systems_.push_back(std::move(animations));
}

void FrameLoop::Frame() {
    World& w = world_;
    w.BeginFrame();
    w.StartPending();
    w.input().ProcessEvents();
    w.UpdateComponents();
    w.RunInvokes();
    w.RunRoutines();
    w.RunMotions();
    w.FlushDestroys();
    w.scenes().ApplyPendingLoad();
    // Flushed again so that any destroys queued during the load are handled before the starts
    // below.
    w.FlushDestroys();
    w.StartPending();  // a new scene's components start before its first drawn frame
    w.Compact();
}

}  // namespace engine
