// The frame loop: gives a world the subsystems above core (input, scenes, animation states) and
// runs a frame's phases in their order. Hosts own one beside their world and call Frame(); it
// does not draw, read devices or keep time: hosts do.
#pragma once

namespace engine {

class World;

class FrameLoop {
public:
    // Installs input, the scene manager and the animation library into `world`, which owns them.
    explicit FrameLoop(World& world);

    // Runs one frame at the current time: starts, input events, updates, delayed calls,
    // routines, animations and fades, destroys, the scene load, and the new scene's starts.
    // The host then draws and advances the clock.
    void Frame();

private:
    World& world_;
};

}  // namespace engine
