// One frame of the headless host with 1,000 active elements, 100 running routines and 50 running
// animations.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {
// Gives the frame a coroutine to resume and almost no other work. Loop never returns; it hands
// control back at each co_await, and without that wait its first resume would spin forever.
struct Pulse : Behaviour {
    int steps = 0;
    Routine Loop() {
        for (;;) {
            ++steps;
            co_await Wait(0.05);
        }
    }
};
}  // namespace

static void BM_HeadlessFrame(benchmark::State& state) {
    Log::SetEcho(false);
    HeadlessHost host({"", "/tmp"});
    AnimationState spin;
    spin.name = "breathe";
    spin.duration = 1;
    // The state lasts one second and the timed loop may step well past that, so it repeats to keep
    // the animators busy throughout the measurement.
    spin.loop = true;
    auto key = [](float t, float v) {
        AnimKey k;
        k.time = t;
        k.value = v;
        return k;
    };
    spin.tracks.push_back({AnimProperty::ScaleX, Easing::InOutQuad, {key(0, 1), key(0.5f, 1.2f), key(1, 1)}});
    spin.tracks.push_back({AnimProperty::Alpha, Easing::Linear, {key(0, 1), key(1, 0.5f)}});
    host.world().animations().Add(spin);
    host.world().scenes().Register("Bench", [](World& w) {
        Element* canvas = w.Create("Canvas");
        canvas->Add<Canvas>();
        // Starts at 1 for the canvas and counts panels as well as items. A full row adds 10, so
        // row 99 begins at 991, adds its panel and 8 items, and the total stops at exactly 1,000.
        int made = 1;
        for (int row = 0; made < 1000; ++row) {
            Element* panel = canvas->CreateChild("Panel" + std::to_string(row));
            ++made;
            for (int i = 0; i < 9 && made < 1000; ++i, ++made) {
                Element* e = panel->CreateChild("Item" + std::to_string(i));
                e->rect = RectTransform::At({0.5f, 0.5f}, {i * 10.f, row * 5.f}, {50, 50});
                if (i % 2) e->Add<Image>(); else e->Add<Text>("label");
                if (made <= 100) e->Add<Pulse>();
                if (made > 100 && made <= 150) e->Add<Animator>();
            }
        }
    });
    // Building the scene, the first step and the starting of routines and animators all stay
    // outside the timed loop. The two searches below need the scene's elements to exist already.
    host.StartScene("Bench");
    host.Step();
    for (auto* p : host.world().roots()[0]->GetAllInChildren<Pulse>()) p->StartRoutine(p->Loop());
    for (auto* a : host.world().roots()[0]->GetAllInChildren<Animator>()) a->Play("breathe");
    std::vector<DrawCommand> commands;
    for (auto _ : state) {
        host.Step();
        if (state.range(0)) BuildDrawList(host.world(), commands);
    }
    state.counters["routines"] = 100;
    state.counters["animations"] = 50;
}
// Arg 0: the frame alone, as the tests run it; arg 1: plus flattening the scene for a renderer.
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
