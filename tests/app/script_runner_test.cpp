/*
 * Feeds script text to app::ScriptRunner against the demo scene and checks the result, the state
 * of the scene and the text printed. The fixture starts the scene on a headless host, and Run
 * passes a script through the one runner it keeps, so a second Run in the same test continues from
 * the state the first left. A result carries ok, quit, the line number and a message that begins
 * with the script's name and line.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "engine/core/element.h"
#include "tests/support/engine_host.h"

using app::ScriptResult;

namespace {

// The demo scene on the headless host, driven by scripts given as strings.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Start looks the scene up by name, so it has to be registered first.
        app::RegisterDemoScene(env.world());
        ASSERT_TRUE(env.driver.Start(app::kDemoSceneName));
    }
    ScriptResult Run(const std::string& script) { return runner.Run(script, "test.script"); }

    // The order of these members matters: runner is built from env.driver and out, so both must be
    // declared before it.
    testing_support::EngineHost env;
    std::string out;
    app::ScriptRunner runner{env.driver, app::ToString(out)};
};

TEST_F(ScriptRunnerTest, TapsAndTextExpectationsFollowTheGame) {
    // One script covers the syntax: comments and blank lines are skipped, an element goes by its
    // name or its full path, and quotes around a text and a carriage return at the line's end are
    // not part of it. The tap-text line finds the button by the label the first tap produced,
    // which makes the second tap.
    ScriptResult r = Run(
        "# the button counts taps\n"
        "\n"
        "expect-text DemoButtonLabel Tap me\n"
        "tap DemoButton\n"
        "expect-text Canvas/DemoButton/DemoButtonLabel Tapped 1 time\n"
        "tap-text Tapped 1 time\n"
        "expect-text DemoButtonLabel \"Tapped 2 times\"\r\n"
        "expect-visible DemoButton\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.quit);
}

TEST_F(ScriptRunnerTest, AFailedExpectationGivesTheLineAndWhatWasFound) {
    ScriptResult r = Run("# comment\n\ntap DemoButton\nexpect-text DemoButtonLabel Tap me\ntap DemoButton\n");
    EXPECT_FALSE(r.ok);
    // Comments and blank lines count, so the number matches what an editor shows: the failing
    // expectation is the fourth line.
    EXPECT_EQ(r.line, 4);
    EXPECT_EQ(r.message, "test.script:4: expect-text DemoButtonLabel: expected \"Tap me\", found \"Tapped 1 time\"");
    EXPECT_EQ(env.driver.TextOf("DemoButtonLabel"), "Tapped 1 time") << "lines after a failure must not run";
}

TEST_F(ScriptRunnerTest, EachCommandReportsWhatWentWrong) {
    struct Case {
        std::string line;
        std::string message;  // a part of it, after "test.script:1: "
    } cases[] = {
        {"jump DemoButton", "unknown command \"jump\""},
        {"wait soon", "wait: expected a number of seconds, got \"soon\""},
        {"wait -1", "wait: expected a number of seconds"},
        // Past the longest wait: 1e300 once overflowed the step count and returned at once.
        {"wait 1e300", "wait: 1e300 seconds is longer than the longest wait, 3600 seconds"},
        {"wait 3600.1", "wait: 3600.1 seconds is longer than the longest wait"},
        {"wait nan", "wait: expected a number of seconds"},
        {"tap NoSuchButton", "tap NoSuchButton: no element \"NoSuchButton\""},
        {"tap Row10", "is not shown"},
        {"tap-text Nobody wrote this", "tap-text \"Nobody wrote this\": no shown element with the text"},
        {"drag List up down", "drag: DX and DY must be numbers"},
        {"drag List 10", "drag: expected PATH_OR_NAME DX DY"},
        {"wheel List down", "wheel: expected PATH_OR_NAME NOTCHES"},
        {"wheel Row10 -1", "wheel Row10: element \"Row10\" is missing or not shown"},
        {"key f13", "key: unknown key \"f13\""},
        {"key shift+", "key: unknown key \"shift+\""},
        {"type", "type: expected a text"},
        {"expect-visible Row10", "expect-visible Row10: found Canvas/List/Content/Row10 but it is not shown"},
        {"expect-visible Nowhere", "expect-visible Nowhere: no such element"},
        {"expect-text Background anything", "expect-text Background: the element shows no text"},
        {"expect-text Nowhere anything", "expect-text Nowhere: no such element"},
        {"shot demo.png", "shot demo.png: screenshots are not available"},
        {"dump now", "dump: takes no argument"},
        {"render", "render: drawing is not available"},
        {"render twice", "render: takes no argument"},
    };
    for (const auto& c : cases) {
        ScriptResult r = Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(r.line, 1) << c.line;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the prefix.
        EXPECT_EQ(r.message.rfind("test.script:1: ", 0), 0u) << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in \"" << r.message << "\"";
    }
}

TEST_F(ScriptRunnerTest, KeysMoveTheFocusAndPressTheButton) {
    // The first enter finds nothing focused and leaves the label alone; tab then focuses the
    // button. Enter and space press it twice, and the third press comes from the space inside the
    // typed "a b".
    ScriptResult r = Run(
        "key enter\n"
        "expect-text DemoButtonLabel Tap me\n"
        "key tab\n"
        "key enter\n"
        "key space\n"
        "type \"a b\"\n"
        "expect-text DemoButtonLabel \"Tapped 3 times\"\n");
    EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(ScriptRunnerTest, WaitMovesTheVirtualClockInWholeSteps) {
    double before = env.driver.Now();
    ASSERT_TRUE(Run("wait 0.65").ok);
    EXPECT_NEAR(env.driver.Now() - before, 39.0 / 60, 1e-9) << "0.65 s is 39 steps of 1/60 s";
}

TEST_F(ScriptRunnerTest, DragScrollsTheList) {
    // Shows that the row is hidden at the start; otherwise its being visible after the drag would
    // prove nothing.
    ScriptResult hidden = Run("expect-visible Row8");
    ASSERT_FALSE(hidden.ok) << "row 8 starts below the list's view";
    ScriptResult r = Run("drag List 0 300\nexpect-visible Row8\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_GT(env.world().Find("Content")->rect.anchoredPosition.y, 0);
}

TEST_F(ScriptRunnerTest, TheWheelScrollsTheListBothWays) {
    // Negative notches move towards the lower rows and positive ones back to the top.
    ScriptResult down = Run("wheel List -3\nexpect-visible Row8\n");
    EXPECT_TRUE(down.ok) << down.message;
    ScriptResult up = Run("wheel List 3\n");
    EXPECT_TRUE(up.ok) << up.message;
    EXPECT_EQ(env.world().Find("Content")->rect.anchoredPosition.y, 0) << "back at the top";
}

TEST_F(ScriptRunnerTest, BackQuitsTheDemoAndEndsTheScript) {
    // A comment after the quit is no command, so nothing was left undone and the script passes.
    ScriptResult r = Run("key escape\n# nothing else\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.quit);
    EXPECT_TRUE(env.host.platform().quitRequested());
    // Lines after the game quit would never be checked: that is a failure, not a pass.
    ScriptResult late = Run("back\nexpect-text DemoButtonLabel Tap me\n");
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.line, 2);
    EXPECT_NE(late.message.find("not run, the game quit at line 1"), std::string::npos) << late.message;
}

TEST_F(ScriptRunnerTest, QuitStopsBeforeTheRest) {
    // The second line would be an error if it were run. Unlike a quit caused by the game, the
    // script's own quit command may leave lines behind it.
    ScriptResult r = Run("quit\nthis is no command\n");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.quit);
}

TEST_F(ScriptRunnerTest, DumpPrintsTheShownTreeWithTexts) {
    ASSERT_TRUE(Run("tap DemoButton\ndump\n").ok);
    std::string dump = out;
    // Each level is indented by two more spaces, and a text follows its element's name in quotes.
    EXPECT_NE(dump.find("  DemoButton\n    DemoButtonLabel: \"Tapped 1 time\"\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Row10"), std::string::npos) << "rows scrolled out of the view are not shown:\n" << dump;
}

TEST_F(ScriptRunnerTest, ShotsGoThroughTheHandlerIntoTheShotFolder) {
    std::vector<std::string> paths;
    runner.SetShotFolder("gallery");
    // The handler answers with nothing on success or with the reason for a failure, which the
    // runner puts into its message.
    runner.SetShotHandler([&](const std::string& path) -> std::optional<std::string> {
        paths.push_back(path);
        if (path.find("fail") != std::string::npos) return std::string("disk full");
        return std::nullopt;
    });
    EXPECT_TRUE(Run("shot menu.png\nrender\nshot /abs/menu.png\n").ok);
    // A render draws through the same handler and names no file.
    EXPECT_EQ(paths, (std::vector<std::string>{"gallery/menu.png", "", "/abs/menu.png"}));
    ScriptResult r = Run("shot fail.png");
    EXPECT_FALSE(r.ok);
    // The message repeats the name as the script wrote it, without the gallery folder the handler
    // was given.
    EXPECT_EQ(r.message, "test.script:1: shot fail.png: disk full");
}

}  // namespace
