/*
 * Checks the SDL platform layer against the real file system, environment, log and signal
 * handlers: where data and assets are found, how files are read and written, which links open and
 * how a fatal error ends the program. Tests that change the environment go through ScopedEnv, and
 * those that need a folder of their own get a cleared path from Temp. The log is shared by the
 * whole process, so tests that read it clear it first and turn its echo back on at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_platform.h"
#include "engine/platform/atomic_file.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts them back after.
class ScopedEnv {
public:
    // Copies the old value before changing it, since setenv may invalidate the pointer from
    // getenv. An empty optional records that the variable did not exist, which is not the same as
    // an empty value. A null value unsets the variable.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        // Goes backwards so that a name set twice ends at its first value: with /a saved, then /b,
        // restoring /b and then /a leaves /a.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Removes what an earlier run left but does not create the path; a test that needs the folder
// there makes it itself.
std::string Temp(const std::string& name) {
    std::string p = ::testing::TempDir() + "sdl_platform_" + name;
    fs::remove_all(p);
    return p;
}

TEST(SdlPlatformTest, DataFolderFollowsTheOptionThenXdgThenHome) {
    // An empty given stands for no --data-dir option, and a null xdg unsets the variable.
    struct Case {
        const char* name;
        const char* given;
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"--data-dir wins", "/given", "/xdg", "/home/p", "/given"},
        {"XDG data home", "", "/xdg", "/home/p", "/xdg/trivium"},
        {"a relative XDG value is ignored", "", "relative", "/home/p", "/home/p/.local/share/trivium"},
        {"home when XDG is unset", "", nullptr, "/home/p", "/home/p/.local/share/trivium"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case starts from the real environment.
        ScopedEnv env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(SdlPlatform::ChooseDataFolder(c.given), c.expected) << c.name;
    }
}

TEST(SdlPlatformTest, EnsureFolderCreatesParents) {
    // Temp has cleared the first folder, so all three levels have to be made.
    std::string dir = Temp("data") + "/deep/trivium";
    EXPECT_TRUE(SdlPlatform::EnsureFolder(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    std::string file = Temp("file");
    std::ofstream(file) << "x";
    EXPECT_FALSE(SdlPlatform::EnsureFolder(file + "/below")) << "a folder under a file cannot be made";
}

TEST(SdlPlatformTest, AssetRootIsTheFirstCandidateThatHoldsAssets) {
    std::string base = Temp("assets");
    fs::create_directories(base + "/bin");
    // This folder exists but holds nothing, so a search that only asked whether a candidate exists
    // would wrongly accept it.
    fs::create_directories(base + "/share/empty");
    fs::create_directories(base + "/assets/fonts");
    auto near = SdlPlatform::AssetCandidatesNear(base + "/bin/");
    auto found = SdlPlatform::FindAssetRoot(near);
    ASSERT_TRUE(found.has_value());
    // Path equality compares the parts and never looks at the disk, so bin/../assets would not be
    // equal here: the root has to come back with the dots already resolved.
    EXPECT_EQ(fs::path(*found), fs::path(base + "/assets")) << "<exe>/../assets";
    EXPECT_FALSE(SdlPlatform::FindAssetRoot({base + "/share/empty", base + "/missing"}).has_value())
        << "folders without fonts/ or content/ are not the assets";
}

TEST(SdlPlatformTest, ReadsWholeFilesThroughSdl) {
    std::string dir = Temp("read");
    fs::create_directories(dir);
    // The length is given because the text has a zero byte inside: 6 + 1 + 5 + 1 = 13. Without it
    // the string would stop after "binary".
    std::string bytes("binary\0bytes\xff", 13);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // they are read.
    std::ofstream(dir + "/f.bin", std::ios::binary) << bytes;
    SdlPlatform platform(dir, dir);
    auto got = platform.ReadFile(dir + "/f.bin");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, bytes);
    EXPECT_TRUE(platform.FileExists(dir + "/f.bin"));
    EXPECT_FALSE(platform.FileExists(dir + "/missing"));
    EXPECT_FALSE(platform.FileExists(dir)) << "a folder is not a file";
    EXPECT_FALSE(platform.ReadFile(dir + "/missing").has_value());
    // On Linux opening a folder for reading can succeed and only the read fail, so this is a
    // different case from the missing file.
    EXPECT_FALSE(platform.ReadFile(dir).has_value());
}

TEST(SdlPlatformTest, OnlyWebAndMailLinksAreOpened) {
    Log::SetEcho(false);
    Log::Clear();
    SdlPlatform platform(".", Temp("links"));
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "ftp://host/x"}) {
        // Cleared for each link, or the refusal of an earlier one would satisfy the check.
        Log::Clear();
        platform.OpenLink(url);
        EXPECT_TRUE(Log::Contains("not opened")) << url;
    }
    Log::SetEcho(true);
}

TEST(SdlPlatformTest, AStoreLinkGoesToItsWebPageAndAFailedOpenSaysWhy) {
    Log::SetEcho(false);
    Log::Clear();
    ScopedEnv env;
    env.Set("PATH", "/nonexistent");  // no opener to start, so nothing opens for real
    env.Set("DISPLAY", ":0");
    SdlPlatform platform(".", Temp("store_links"));
    // The store scheme is turned into the https page with the same id, and it is that address
    // which is then tried and logged.
    platform.OpenLink("market://details?id=com.example.quiz");
    EXPECT_TRUE(Log::Contains("https://play.google.com/store/apps/details?id=com.example.quiz"));
    EXPECT_TRUE(Log::Contains("cannot be opened")) << "a failed open is logged with its reason";
    // Refusing a link and failing to open it are logged in different words, and this link must
    // take the second path.
    EXPECT_FALSE(Log::Contains("not opened")) << "a store link is refused";
    Log::SetEcho(true);
}

TEST(SdlPlatformDeathTest, FatalPrintsAndExitsWithStatusOne) {
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // so the lines before EXPECT_EXIT run there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SdlPlatform platform(".", Temp("fatal"));
    // A message box would wait for someone to close it, and the test would hang.
    platform.showMessages = false;
    EXPECT_EXIT(platform.Fatal("categories.json: entry 3 has no name"), ::testing::ExitedWithCode(1),
                "trivium: categories.json: entry 3 has no name");
}

// The message box runs a loop of its own that never reads SDL's quit event, so SDL's TERM and
// Ctrl+C handlers (which only queue that event) would leave the program waiting on the box.
TEST(SdlPlatformDeathTest, WhileTheFatalMessageWaitsTermAndInterruptEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SdlPlatform platform(".", Temp("fatal_signals"));
    platform.showMessages = false;
    // A failed setup leaves with status 3 or 4, so it cannot be mistaken for Fatal's own status of
    // 1. SDL must have taken TERM first, or finding the default handler later would prove nothing.
    EXPECT_EXIT(
        {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) std::_Exit(3);
            struct sigaction sa {};
            if (sigaction(SIGTERM, nullptr, &sa) != 0 || sa.sa_handler == SIG_DFL) std::_Exit(4);  // SDL took TERM
            std::atexit([] {
                // Runs while Fatal is exiting, so it sees the handlers Fatal left in place. With a
                // null new action, sigaction only asks. The line the parent looks for is printed
                // only when both signals are back to their default, which ends the process.
                struct sigaction term {}, interrupt {};
                sigaction(SIGTERM, nullptr, &term);
                sigaction(SIGINT, nullptr, &interrupt);
                if (term.sa_handler == SIG_DFL && interrupt.sa_handler == SIG_DFL) std::fputs("signals end the program\n", stderr);
            });
            platform.Fatal("the fonts are missing");
        },
        ::testing::ExitedWithCode(1), "signals end the program");
}

TEST(SdlPlatformTest, WithoutHomeTheDataFolderMessageSaysWhatToDoAndNamesNoFolder) {
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    const std::string chosen = SdlPlatform::ChooseDataFolder("");
    const std::string message = SdlPlatform::DataFolderFailure(chosen);
    // An unknown folder must not show up as an empty pair of quotes in the message.
    EXPECT_EQ(message.find("\"\""), std::string::npos) << message;
    EXPECT_NE(message.find("HOME"), std::string::npos) << message;
    EXPECT_NE(message.find("--data-dir DIR"), std::string::npos) << message;
    const std::string named = SdlPlatform::DataFolderFailure("/readonly/trivium");
    EXPECT_NE(named.find("\"/readonly/trivium\""), std::string::npos) << named;
}

// Two copies on one data folder: the first holds it for its whole run, the second plays on
// without writing or cleaning anything there, and hears why as a second browser tab does.
TEST(SdlPlatformTest, ASecondCopyOnTheSameDataFolderSavesNothingAndLeavesItsFilesAlone) {
    const std::string folder = Temp("two_copies");
    fs::create_directories(folder);
    const std::string progress = folder + "/userData.dat";
    const uint8_t first[] = {1, 2, 3}, second[] = {9, 9};
    // Held by pointer so the test can end this copy while the second lives on.
    auto first_copy = std::make_unique<SdlPlatform>(".", folder);
    ASSERT_TRUE(first_copy->HoldsDataFolder());
    // Both copies run in one process, so the lock has to conflict between two opens of the same
    // process. A POSIX fcntl record lock would not.
    SdlPlatform second_copy(".", folder);
    EXPECT_FALSE(second_copy.HoldsDataFolder());
    EXPECT_TRUE(fs::exists(folder + "/trivium.lock"));

    // WriteFile returns nothing on success and the error otherwise.
    EXPECT_EQ(first_copy->WriteFile(progress, first), std::nullopt);
    auto refused = second_copy.WriteFile(progress, second);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(DescribeWriteError(refused->error), "the game is open in another tab or window");
    // The bytes must still be the first copy's 1, 2, 3 and not the refused 9, 9.
    std::ifstream in(progress, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\x01\x02\x03"));
    // Neither the finished write nor the refused one may leave a temporary file behind.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("userData.dat.tmp"), std::string::npos) << entry.path();

    // The lock goes with its copy (a killed one too: the system drops it); the next copy takes it.
    first_copy.reset();
    // The second copy is still alive here, so this also shows that it took no lock when the first
    // one went.
    SdlPlatform third_copy(".", folder);
    EXPECT_TRUE(third_copy.HoldsDataFolder());
    EXPECT_EQ(third_copy.WriteFile(progress, second), std::nullopt);
}

}  // namespace
