#include <gtest/gtest.h>

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "tests/support/engine_host.h"

using namespace engine;
using testing_support::EngineHost;

namespace {
// Runs a hook's body when its element goes: what a component may do in OnDisable or OnDestroy.
struct OnGoing : Behaviour {
    std::function<void(Element*)> onDisable, onDestroy;
    void OnDisable() override {
        if (onDisable) onDisable(element());
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(element());
    }
};
struct Ticker : Behaviour {
    int* updates = nullptr;
    void Update() override { ++*updates; }
};
}  // namespace

// Elements and components made by a dying element's hooks die with it and leave nothing behind
// for the frame loop to visit (under ASan a stale component is a use after free).
TEST(DestroyHooks, WhatTheHooksOfADyingElementMakeDiesWithIt) {
    struct Case {
        const char* what;
        bool inDisable;
        bool asChild;
    } cases[] = {
        {"a child made in OnDestroy", false, true},
        {"a child made in OnDisable", true, true},
        {"components added in OnDestroy", false, false},
        {"components added in OnDisable", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineHost env;
        Element* doomed = nullptr;
        int updates = 0;
        env.StartScene([&](Element* canvas) {
            doomed = canvas->CreateChild("Doomed");
            auto* hook = doomed->Add<OnGoing>();
            auto make = [&updates, asChild = c.asChild](Element* e) {
                Element* at = asChild ? e->CreateChild("Late") : e;
                at->Add<Image>();
                at->Add<Ticker>()->updates = &updates;
            };
            (c.inDisable ? hook->onDisable : hook->onDestroy) = make;
        });
        doomed->Destroy();
        env.host.Advance(0.1);
        EXPECT_EQ(env.world().Find("Doomed"), nullptr);
        EXPECT_EQ(env.world().Find("Late"), nullptr);
        EXPECT_EQ(updates, 0) << "a component made while its element was being destroyed went on updating";
    }
}
