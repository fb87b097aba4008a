// A headless host for engine tests: no game assets, the log kept quiet, a canvas root at hand.
#pragma once
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"

namespace testing_support {

struct EngineHost {
    EngineHost() : host({"", ::testing::TempDir()}), driver(host) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    ~EngineHost() { engine::Log::SetEcho(true); }

    // Registers a scene made by `build` under a canvas root named "Canvas", then starts it.
    void StartScene(const std::function<void(engine::Element* canvas)>& build, const std::string& name = "Test") {
        RegisterScene(name, build);
        driver.Start(name);
    }
    void RegisterScene(const std::string& name, const std::function<void(engine::Element* canvas)>& build) {
        world().scenes().Register(name, [build](engine::World& w) {
            engine::Element* canvas = w.Create("Canvas");
            canvas->Add<engine::Canvas>();
            build(canvas);
        });
    }
    engine::World& world() { return host.world(); }

    engine::HeadlessHost host;
    engine::TestDriver driver;
};

}  // namespace testing_support
