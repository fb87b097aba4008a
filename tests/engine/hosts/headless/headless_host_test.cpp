#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/animation_library.h"
#include "engine/core/log.h"
#include "engine/hosts/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

struct AnimationsCase {
    const char* name;
    const char* contents;  // nullptr: no file at all
    const char* why;       // what the fatal error says after the file's path
};

void PrintTo(const AnimationsCase& c, std::ostream* os) { *os << c.name; }

class HeadlessAnimationsTest : public ::testing::TestWithParam<AnimationsCase> {};

// Without its states the rate prompt and the other pop-ins cover the screen at once: the game
// must not start on such a folder, and must say which file is wrong.
TEST_P(HeadlessAnimationsTest, AnUnusableAnimationsFileIsAFatalErrorNamingIt) {
    const AnimationsCase& c = GetParam();
    engine::Log::SetEcho(false);
    const std::string assets = ::testing::TempDir() + "animations_" + c.name;
    fs::remove_all(assets);
    fs::create_directories(assets);
    if (c.contents) std::ofstream(assets + "/animations.json") << c.contents;
    engine::HeadlessHost host({.assetRoot = assets, .dataFolder = assets + "/data", .requireAnimations = true});
    ASSERT_EQ(host.platform().fatalErrors().size(), 1u);
    const std::string& message = host.platform().fatalErrors()[0];
    EXPECT_NE(message.find(assets + "/animations.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.why), std::string::npos) << message;
    EXPECT_TRUE(host.platform().quitRequested());
    engine::Log::SetEcho(true);
    fs::remove_all(assets);
}

INSTANTIATE_TEST_SUITE_P(Files, HeadlessAnimationsTest,
                         ::testing::Values(AnimationsCase{"missing", nullptr, "is missing"},
                                           AnimationsCase{"not_json", "states: none", "not valid JSON"},
                                           AnimationsCase{"empty", "", "not valid JSON"},
                                           AnimationsCase{"no_states", "{\"states\": {}}", "holds no animation states"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessHostTest, RunsWithoutAssetsAndLoadsTheShippedAnimations) {
    engine::HeadlessHost bare({"", ::testing::TempDir() + "bare_data"});
    EXPECT_TRUE(bare.platform().fatalErrors().empty());
    bare.Step();
    EXPECT_FALSE(bare.platform().quitRequested());

    engine::HeadlessHost shipped({.assetRoot = TRIVIUM_ASSETS, .dataFolder = ::testing::TempDir() + "shipped_data",
                                  .requireAnimations = true});
    EXPECT_TRUE(shipped.platform().fatalErrors().empty());
    EXPECT_GT(shipped.world().animations().size(), 0u);
}

// A broken file is refused even where a missing one is allowed (tests on fixture folders).
TEST(HeadlessHostTest, ABrokenAnimationsFileIsFatalEvenWhenNoneIsRequired) {
    engine::Log::SetEcho(false);
    const std::string assets = ::testing::TempDir() + "animations_broken_optional";
    fs::create_directories(assets);
    std::ofstream(assets + "/animations.json", std::ios::trunc) << "{";
    engine::HeadlessHost host({assets, assets + "/data"});
    EXPECT_EQ(host.platform().fatalErrors().size(), 1u);
    engine::Log::SetEcho(true);
    fs::remove_all(assets);
}

}  // namespace
