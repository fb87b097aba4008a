/*
 * Plays small scripts through app::RunHeadless and judges each run by its exit status, its error
 * text and the files it leaves. WriteScript puts a script in the test temp folder, and RunScript
 * plays it against the real assets and returns the result. Tests about damaged assets build their
 * own copy of the asset folder and call RunHeadless directly, because RunScript takes no asset
 * path. The temp folder can outlive a test run, so a test that needs a fresh folder or FIFO
 * deletes the old one before it starts.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_run.h"
#include "engine/hosts/sdl/sdl_picture.h"

namespace fs = std::filesystem;

namespace {

std::string WriteScript(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before a run opens it. A script of the same name left from before is overwritten.
    std::ofstream(path) << text;
    return path;
}

struct Outcome {
    int status;
    std::string out, err;
};

// Scripts here play the engine's demo scene, which stays registered beside the game's.
Outcome RunScript(const std::string& script, const std::string& shotDir = "", const std::string& scene = "Demo") {
    app::Options o;
    o.headless = true;
    o.script = script;
    o.shotDir = shotDir;
    o.scene = scene;
    o.dataDir = ::testing::TempDir() + "headless_data";
    Outcome r;
    // The two sinks write into r's own strings, so the caller gets the status and both texts
    // together.
    r.status = app::RunHeadless(o, TRIVIUM_ASSETS, app::ToString(r.out), app::ToString(r.err));
    return r;
}

TEST(HeadlessRunTest, PlaysAScriptAndWritesItsScreenshots) {
    std::string shots = ::testing::TempDir() + "headless_shots";
    // A picture left by an earlier run would satisfy the checks below even if this run wrote none.
    fs::remove_all(shots);
    // The shot names a subfolder that nothing here creates, so the run has to make it. The text
    // expectation comes last: status 0 therefore also proves that the tap was counted and that the
    // script went on after the shot.
    Outcome r = RunScript(WriteScript("ok.script", "tap DemoButton\nwait 0.5\nshot sub/demo.png\nexpect-text DemoButtonLabel Tapped 1 time\n"),
                      shots);
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream png(shots + "/sub/demo.png", std::ios::binary);
    ASSERT_TRUE(png) << "no screenshot written";
    std::ostringstream bytes;
    bytes << png.rdbuf();
    // Decoding the bytes shows that the file is a real picture, not just present, and gives the
    // size to compare with the 720 x 1280 canvas.
    engine::Picture p = engine::DecodePictureWithSdl(bytes.str());
    ASSERT_TRUE(engine::IsValid(p));
    EXPECT_EQ(p->width, 720);
    EXPECT_EQ(p->height, 1280);
}

// SDL_mixer and its codec libraries cost milliseconds to load; a run that plays no sound never
// loads them.
TEST(HeadlessRunTest, AHeadlessRunNeverLoadsTheSoundLibrary) {
    Outcome r = RunScript(WriteScript("menu.script", "wait 1\nrender\n"), "", "MenuScene");
    ASSERT_EQ(r.status, 0) << r.err;
    // With RTLD_NOLOAD, dlopen gives a handle only if the library is already in the process and
    // never loads it itself, so the question cannot change the answer. A handle obtained this way
    // still adds a reference, which dlclose gives back.
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(mixer, nullptr) << "the headless run loaded SDL_mixer";
    if (mixer) dlclose(mixer);
}

TEST(HeadlessRunTest, AFailingScriptExitsNonZeroWithTheLine) {
    Outcome r = RunScript(WriteScript("bad.script", "tap DemoButton\nexpect-text DemoButtonLabel Tap me\n"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.script:2: expect-text DemoButtonLabel: expected \"Tap me\", found \"Tapped 1 time\""), std::string::npos)
        << r.err;
}

TEST(HeadlessRunTest, MissingScriptsAndScenesAreErrors) {
    Outcome missing = RunScript(::testing::TempDir() + "no-such.script");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
    // A folder once passed with exit 0, and a FIFO waited for a writer forever.
    const std::string folder = ::testing::TempDir() + "folder.script";
    std::filesystem::create_directories(folder);
    Outcome notAFile = RunScript(folder);
    EXPECT_EQ(notAFile.status, 1);
    EXPECT_NE(notAFile.err.find("cannot read the script " + folder + ": it is not a regular file"), std::string::npos)
        << notAFile.err;
    const std::string fifo = ::testing::TempDir() + "fifo.script";
    // mkfifo fails when the path already exists, so a FIFO left by an interrupted run has to go
    // first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(RunScript(fifo).status, 1);
    std::filesystem::remove(fifo);
    // An empty script has no line that can fail, which leaves the unknown scene as the one cause
    // of the error.
    Outcome scene = RunScript(WriteScript("empty.script", ""), "", "NoSuchScene");
    EXPECT_EQ(scene.status, 1);
    EXPECT_NE(scene.err.find("no scene named NoSuchScene"), std::string::npos) << scene.err;
    for (const char* valid : {"GameScene", "MenuScene", "PanelChoiceTextABCD"})
        EXPECT_NE(scene.err.find(valid), std::string::npos) << "the valid scenes are listed: " << scene.err;
}

TEST(HeadlessRunTest, AMissingOrBrokenFontStopsTheRunNamingIt) {
    const std::string assets = ::testing::TempDir() + "assets-without-fonts";
    fs::remove_all(assets);
    fs::create_directories(assets + "/fonts");
    // Without the recursive option this copies the files directly inside the folder. The copy
    // holds fonts and nothing else, so the run must name the bad font although other assets are
    // absent too.
    fs::copy(std::string(TRIVIUM_ASSETS) + "/fonts", assets + "/fonts");
    { std::ofstream(assets + "/fonts/Roboto-Regular.ttf", std::ios::trunc) << "not a font"; }
    app::Options o;
    o.headless = true;
    o.script = WriteScript("fonts.script", "wait 0.1\n");
    o.scene = "Demo";
    o.dataDir = ::testing::TempDir() + "headless_data";
    std::string out, err;
    EXPECT_EQ(app::RunHeadless(o, assets, app::ToString(out), app::ToString(err)), 1);
    EXPECT_NE(err.find("font " + assets + "/fonts/Roboto-Regular.ttf cannot be opened"), std::string::npos) << err;
    fs::remove_all(assets);
}

}  // namespace

namespace {
TEST(HeadlessRunTest, AMissingAnimationsFileStopsTheRunNamingIt) {
    const std::string assets = ::testing::TempDir() + "assets-without-animations";
    fs::remove_all(assets);
    fs::create_directories(assets);
    // The recursive option brings the subfolders along. With the whole tree in place, the file
    // removed next is the single difference from a good asset folder.
    fs::copy(std::string(TRIVIUM_ASSETS), assets, fs::copy_options::recursive);
    fs::remove(assets + "/animations.json");
    app::Options o;
    o.headless = true;
    o.script = WriteScript("animations.script", "wait 0.1\n");
    o.scene = "Demo";
    o.dataDir = ::testing::TempDir() + "headless_data";
    std::string out, err;
    EXPECT_EQ(app::RunHeadless(o, assets, app::ToString(out), app::ToString(err)), 1);
    EXPECT_NE(err.find(assets + "/animations.json"), std::string::npos) << err;
    fs::remove_all(assets);
}
}  // namespace

namespace {
// Fonts follow the rule pictures do: a link may lead anywhere inside the fonts folder, never out.
TEST(HeadlessRunTest, AFontLinkedOutsideTheFontsFolderIsRefusedNamingIt) {
    const std::string root = ::testing::TempDir() + "assets-linked-font";
    fs::remove_all(root);
    const std::string assets = root + "/assets", outside = root + "/outside";
    fs::create_directories(assets);
    fs::create_directories(outside);
    fs::copy(std::string(TRIVIUM_ASSETS), assets, fs::copy_options::recursive);
    // The real font is moved, not damaged: its bytes stay valid and the link resolves, so only the
    // place it leads to can be the reason for the refusal.
    fs::rename(assets + "/fonts/Roboto-Regular.ttf", outside + "/Roboto-Regular.ttf");
    fs::create_symlink(outside + "/Roboto-Regular.ttf", assets + "/fonts/Roboto-Regular.ttf");
    app::Options o;
    o.headless = true;
    o.script = WriteScript("linked_font.script", "wait 0.1\n");
    o.scene = "Demo";
    o.dataDir = ::testing::TempDir() + "headless_data";
    std::string out, err;
    EXPECT_EQ(app::RunHeadless(o, assets, app::ToString(out), app::ToString(err)), 1);
    EXPECT_NE(err.find("font " + assets + "/fonts/Roboto-Regular.ttf cannot be opened: it leads outside the fonts folder"),
              std::string::npos)
        << err;

    // Linked inside its own folder, the same font is read.
    fs::remove(assets + "/fonts/Roboto-Regular.ttf");
    fs::rename(outside + "/Roboto-Regular.ttf", assets + "/fonts/Regular-copy.ttf");
    // A relative link target is resolved from the folder that holds the link, so this one stays
    // inside fonts.
    fs::create_symlink("Regular-copy.ttf", assets + "/fonts/Roboto-Regular.ttf");
    // Emptied so that a failure of the second run does not print the first run's refusal.
    out.clear();
    err.clear();
    EXPECT_EQ(app::RunHeadless(o, assets, app::ToString(out), app::ToString(err)), 0) << err;
    fs::remove_all(root);
}
}  // namespace
