#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using namespace testing_data;

enum class TestMode { Mixed = 1 };

int CountRootsNamed(const engine::World& world, const std::string& name) {
    int n = 0;
    for (const auto& root : world.roots()) n += root->name() == name && !root->destroyPending();
    return n;
}

TEST(GameDataManagerInstance, ACopyMadeByReloadingTheMenuSceneGoesAndTheFirstKeepsItsData) {
    DataHost host;
    GameDataManager* first = host.Start();
    ASSERT_NE(first, nullptr);
    const Category* level = first->GetCategory("general-2");
    const Question* question = &first->questions.front();
    first->credits = 42;
    first->setProperty("game_category", level);

    host.host.world().scenes().LoadScene("MenuScene");
    host.host.Step();  // the load: the copy is built and awoken, and removes itself
    host.host.Step();  // its element goes at the end of this frame, before it could start

    EXPECT_EQ(GameDataManager::Instance, first);
    EXPECT_EQ(CountRootsNamed(host.host.world(), "GameDataManager"), 1);
    EXPECT_EQ(first->credits, 42);
    EXPECT_EQ(first->getProperty<const Category*>("game_category"), level);
    // Content records stay where they were: screens keep these pointers across scenes.
    EXPECT_EQ(first->GetCategory("general-2"), level);
    EXPECT_EQ(&first->questions.front(), question);
    EXPECT_EQ(host.fatalErrors(), std::vector<std::string>{});
}

TEST(GameDataManagerInstance, IsClearedWhenTheInstanceIsDestroyed) {
    {
        DataHost host;
        ASSERT_NE(host.Start(), nullptr);
    }
    EXPECT_EQ(GameDataManager::Instance, nullptr);
}

TEST(GameplayProperties, NoneReadsBackLikeAKeyNeverSet) {
    GameDataManager manager;  // not started: the bag does not exist yet
    EXPECT_FALSE(manager.getProperty("game_mode").has_value());

    manager.setProperty("game_mode", TestMode::Mixed);  // creates the bag
    EXPECT_EQ(manager.getProperty<TestMode>("game_mode"), TestMode::Mixed);
    EXPECT_EQ(manager.getProperty<int>("game_mode"), std::nullopt);  // another type is none

    manager.setProperty("game_mode", std::any());
    EXPECT_FALSE(manager.getProperty("game_mode").has_value());
    EXPECT_EQ(manager.getProperty<TestMode>("game_mode"), std::nullopt);
    EXPECT_FALSE(manager.getProperty("never_set").has_value());

    Category level;
    manager.setProperty("game_category", &level);  // stored as a pointer to non-const
    EXPECT_EQ(manager.getProperty<const Category*>("game_category"), &level);
}

TEST(GameplayProperties, StartUpReplacesABagMadeBeforeIt) {
    DataHost host;
    host.host.StartScene("MenuScene");
    GameDataManager* manager = GameDataManager::Instance;
    ASSERT_NE(manager, nullptr);
    manager->setProperty("game_mode", TestMode::Mixed);
    host.host.Step();  // Start
    EXPECT_FALSE(manager->getProperty("game_mode").has_value());
}

}  // namespace
}  // namespace trivium
