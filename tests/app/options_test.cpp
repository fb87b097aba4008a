/*
 * Checks the command line parser and the search for the asset folder by calling both as plain
 * functions, with no engine host. A parse yields either an options value or an error text, so the
 * accepting test reads the first and the rejecting test reads the second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/options.h"

using app::Options;
using app::ParseOptions;

TEST(OptionsTest, ParsesEveryOptionInBothForms) {
    // Separate values and values joined by an equals sign are mixed in one list; 600x900 must
    // split into width 600 and height 900.
    auto parsed = ParseOptions({"--headless", "--script", "play.script", "--assets=/a", "--data-dir", "/d", "--scene=Menu",
                                "--shot-dir", "shots", "--window", "600x900"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "play.script");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.shotDir, "shots");
    EXPECT_EQ(o.width, 600);
    EXPECT_EQ(o.height, 900);
    EXPECT_FALSE(o.logEvents);
    Options defaults = *ParseOptions({}).options;
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.width, 450);
    EXPECT_EQ(defaults.height, 800);
}

TEST(OptionsTest, RejectsWhatItCannotRun) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of the message
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "--script"}, "--script needs a value"},
        {{"--assets="}, "--assets needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script", "x.script"}, "--script needs --headless"},
        {{"--window", "wide"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "50x50"}, "--window expects WIDTHxHEIGHT"},
        {{"positional"}, "unknown option \"positional\""},
    };
    // Only a fragment of the message is compared, so the wording around it is free to change.
    // 50x50 has the right form but is still refused, so the form alone is not enough.
    for (const auto& c : cases) {
        auto parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << "expected \"" << c.error << "\" in \"" << parsed.error << "\"";
    }
}

TEST(OptionsTest, AssetRootComesFromTheOptionTheProgramFolderOrTheSourceTree) {
    std::string error;
    EXPECT_EQ(app::ResolveAssetRoot("", "", &error), std::filesystem::path(TRIVIUM_ASSETS).lexically_normal().string())
        << "the source tree's assets when nothing is next to the program: " << error;
    EXPECT_EQ(app::ResolveAssetRoot("", std::string(TRIVIUM_ASSETS) + "/../app/", &error),
              std::filesystem::path(TRIVIUM_ASSETS).lexically_normal().string())
        << "<exe>/../assets";
    EXPECT_EQ(app::ResolveAssetRoot(TRIVIUM_ASSETS, "", &error), TRIVIUM_ASSETS);
    // A folder that was asked for but does not exist yields an empty path and an error; there is
    // no fallback to the source tree.
    EXPECT_EQ(app::ResolveAssetRoot("/no/such/folder", "", &error), "");
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
}
