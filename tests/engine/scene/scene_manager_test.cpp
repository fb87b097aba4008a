/*
 * Covers scene loading, prefab copies and the frame stepping of the headless host. Each test makes
 * its own EngineHost, starts a scene from a build function and then steps or instantiates by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/engine_host.h"

using namespace engine;

TEST(SceneManagerTest, UnknownScenesAreRefusedAndTheCurrentSceneStays) {
    testing_support::EngineHost env;
    env.StartScene([](Element* canvas) { canvas->CreateChild("Here"); }, "Menu");
    env.world().scenes().LoadScene("Nowhere");
    // A frame is run before the checks, so a load that took effect between frames would be noticed
    // too.
    env.host.Step();
    EXPECT_EQ(env.world().scenes().currentScene(), "Menu");
    EXPECT_NE(env.world().Find("Here"), nullptr);
    EXPECT_TRUE(Log::Contains("Nowhere"));
}

TEST(SceneManagerTest, PrefabCopiesAreFreshAndWiredBeforeAwake) {
    testing_support::EngineHost env;
    struct Label : Component {
        std::string wired;
        std::string seenInAwake;
        // Keeps what Awake saw, since `wired` itself would look right even if it had been set too
        // late.
        void Awake() override { seenInAwake = wired; }
    };
    env.StartScene([](Element*) {});
    Prefab prefab = [](World& w) {
        Element* root = w.Create("LevelButton");
        root->CreateChild("Name");
        // The field is set after Add has returned, so Awake must wait until the prefab function is
        // done; otherwise seenInAwake would be empty.
        root->Add<Label>()->wired = "set by the prefab";
        return root;
    };
    Element* parent = env.world().Find("Canvas");
    Element* a = Instantiate(env.world(), prefab, parent);
    Element* b = Instantiate(env.world(), prefab, parent);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->name(), "LevelButton");
    // The prefab function never sets a parent, so this comes from Instantiate.
    EXPECT_EQ(a->parent(), parent);
    EXPECT_NE(a->Find("Name"), nullptr);
    EXPECT_EQ(a->Get<Label>()->seenInAwake, "set by the prefab");
}

TEST(HeadlessHostTest, AdvanceStepsWholeFramesOfTheFixedStep) {
    testing_support::EngineHost env;
    EXPECT_EQ(env.host.StepsFor(0.65), 39);
    EXPECT_EQ(env.host.StepsFor(0.5), 30);
    // Half a frame still gives one whole step, while 0.65 * 60 = 39 and 0.5 * 60 = 30 come out
    // even.
    EXPECT_EQ(env.host.StepsFor(1.0 / 120), 1);
    env.StartScene([](Element*) {});
    const int64_t before = env.world().time().frameCount();
    env.host.Advance(0.65);
    EXPECT_EQ(env.world().time().frameCount() - before, 39);
    // One frame had run before the 39 counted above, and 40 * 1000 / 60 = 666.7 rounds to 667.
    EXPECT_EQ(env.world().time().TickCountMs(), 667u) << "40 frames of 1/60 s, rounded";
}
