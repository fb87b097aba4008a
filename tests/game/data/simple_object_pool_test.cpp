/*
 * Checks how a SimpleObjectPool hands out, takes back and refuses elements in a headless world.
 * Each test makes its own PoolScene, which registers and starts a scene with two pools and steps
 * it once before a pool is used. The build counter, raised by the first pool's template alone,
 * tells a new copy from a reused one, and the second pool supplies an element that bears another
 * pool's mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/scene/scene_manager.h"
#include "game/data/simple_object_pool.h"

namespace trivium {
namespace {

// Counts the builds of the template, so a test can tell a fresh copy from a reused one.
struct PoolScene {
    PoolScene() : host({"", ::testing::TempDir()}) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        host.world().scenes().Register("Pools", [this](engine::World& world) {
            engine::Element* root = world.Create("Pools");
            holder = root->CreateChild("AnswerList");
            pool = root->CreateChild("AnswerPool")->Add<SimpleObjectPool>();
            other = root->CreateChild("LetterPool")->Add<SimpleObjectPool>();
            pool->templateElement = [this](engine::World& w) {
                ++builds;
                engine::Element* button = w.Create("AnswerButton");
                button->CreateChild("Label");
                return button;
            };
            // This template leaves the counter alone, so an element taken from the second pool
            // never disturbs the expected number of builds.
            other->templateElement = [](engine::World& w) { return w.Create("LetterButton"); };
        });
        host.StartScene("Pools");
        host.Step();
    }
    ~PoolScene() { engine::Log::SetEcho(true); }

    engine::HeadlessHost host;
    engine::Element* holder = nullptr;
    SimpleObjectPool* pool = nullptr;
    SimpleObjectPool* other = nullptr;
    int builds = 0;
};

TEST(SimpleObjectPool, TheFirstCallBuildsAFreshShownCopyMarkedWithItsPool) {
    PoolScene scene;
    engine::Element* button = scene.pool->GetObject();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(scene.builds, 1);
    EXPECT_EQ(button->name(), "AnswerButton");
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    ASSERT_NE(button->Get<PooledObject>(), nullptr);
    EXPECT_EQ(button->Get<PooledObject>()->pool, scene.pool);
}

TEST(SimpleObjectPool, ReturnedElementsComeBackShownOldestFirst) {
    PoolScene scene;
    engine::Element* a = scene.pool->GetObject();
    engine::Element* b = scene.pool->GetObject();
    a->SetParent(scene.holder);
    b->SetParent(scene.holder);
    scene.pool->ReturnObject(a);
    scene.pool->ReturnObject(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), scene.holder);  // waits where its user left it

    // The pool works as a queue: a went back before b, so a must come out first, where a stack
    // would give b.
    engine::Element* first = scene.pool->GetObject();
    engine::Element* second = scene.pool->GetObject();
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(scene.builds, 2);

    scene.pool->GetObject();  // none waiting: a new copy
    EXPECT_EQ(scene.builds, 3);
}

TEST(SimpleObjectPool, AnElementFromElsewhereIsDestroyedWithAWarningNamingIt) {
    PoolScene scene;
    engine::Element* letter = scene.other->GetObject();
    engine::Element* stray = scene.host.world().Create("StrayButton");

    scene.pool->ReturnObject(letter);
    scene.pool->ReturnObject(stray);
    EXPECT_TRUE(engine::Log::Contains("LetterButton was returned to a pool it wasn't spawned from! Destroying."));
    EXPECT_TRUE(engine::Log::Contains("StrayButton was returned to a pool it wasn't spawned from! Destroying."));
    // The refusal only asks for destruction. The letter stays in the world until the next Step,
    // after which Find no longer sees it.
    EXPECT_TRUE(letter->destroyPending());
    EXPECT_TRUE(stray->destroyPending());

    scene.host.Step();
    EXPECT_EQ(scene.host.world().Find("LetterButton"), nullptr);
    scene.pool->GetObject();
    // Neither the letter nor the stray raised the counter, so the one build is the GetObject just
    // above. Had the pool kept a refused element, that call would have handed it out and left the
    // count at 0.
    EXPECT_EQ(scene.builds, 1) << "nothing was kept for reuse";
}

}  // namespace
}  // namespace trivium
