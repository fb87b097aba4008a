/*
 * Plays a script against the game without a window: it reads the script, opens a headless SDL
 * session, builds the host, starts the scene and lets a ScriptRunner drive it. Whatever can fail
 * early is checked in turn, and each failure writes one line to `err` and returns 1. The order of
 * the locals matters, because they are destroyed in reverse and the host uses several of those
 * declared before it.
 */
#include "app/headless_run.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/scenes.h"
#include "app/script_runner.h"
#include "engine/platform/file_access.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/test_driver.h"
#include "engine/hosts/sdl/sdl_fonts.h"
#include "engine/hosts/sdl/sdl_offscreen.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/hosts/sdl/sdl_session.h"
#include "engine/hosts/sdl/sdl_text_measurer.h"
#include "engine/scene/scene_manager.h"

namespace app {
namespace {

// A data folder of its own for one headless run, removed at the end.
struct TemporaryFolder {
    // The process id keeps runs going on at the same time apart: process 4321 gets
    // trivium-headless-4321. Leftovers under that name are deleted, but the folder itself is not
    // created here.
    TemporaryFolder() {
        std::error_code ec;
        path = (std::filesystem::temp_directory_path(ec) / ("trivium-headless-" + std::to_string(getpid()))).string();
        std::filesystem::remove_all(path, ec);
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Reads in blocks until fread returns 0, so 20,000 bytes arrive as 8192, 8192 and 3616.
std::string ReadAll(std::FILE* stream) {
    std::string text;
    char chunk[8192];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, stream)) > 0;) text.append(chunk, n);
    return text;
}

}  // namespace

int RunHeadless(const Options& options, const std::string& assetRoot, const TextOut& out, const TextOut& err) {
    std::string script, source = options.script;
    if (options.script == "-") {
        script = ReadAll(stdin);
        source = "stdin";
    } else if (!options.script.empty()) {
        // A folder or a FIFO is no script: read as one it passed with nothing run, or waited forever.
        engine::FileRead read = engine::ReadRegularFile(options.script, engine::kMaxScriptFileBytes);
        if (!read.ok()) {
            err("trivium: cannot read the script " + options.script + ": it " + read.reason + "\n");
            return 1;
        }
        script = std::move(read.bytes);
    }

    std::string sdlError;
    auto session = engine::SdlSession::Open(engine::SdlSession::Kind::Headless, &sdlError);
    if (!session) {
        err("trivium: " + sdlError + "\n");
        return 1;
    }
    engine::InstallSdlPictureDecoder();
    // Declared before the host, so the folder is deleted only after the host is gone.
    std::unique_ptr<TemporaryFolder> temp;
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        temp = std::make_unique<TemporaryFolder>();
        dataDir = temp->path;
    }
    engine::FontSet fonts(assetRoot + "/fonts");
    // Without its fonts the game would lay out and show no text at all.
    if (auto problem = fonts.Problem()) {
        err("trivium: " + *problem + "\n");
        return 1;
    }
    // The world is given this object's address below, so it has to be declared before the host to
    // outlive it.
    engine::SdlTextMeasurer measurer(fonts);
    engine::HeadlessHost host({.assetRoot = assetRoot, .dataFolder = dataDir, .requireAnimations = true});
    // Errors raised while the host was being built are picked up here, before exitOnFatal is
    // switched on, so they end in a normal return with a message.
    if (!host.platform().fatalErrors().empty()) {
        err("trivium: " + host.platform().fatalErrors().front() + "\n");
        return 1;
    }
    host.platform().exitOnFatal = true;
    host.world().SetTextMeasurer(&measurer);
    RegisterScenes(host.world());
    std::string scene = options.scene.empty() ? FirstSceneName() : options.scene;
    if (!host.world().scenes().IsRegistered(scene)) {
        err("trivium: no scene named " + scene + "; the scenes are: " + host.world().scenes().RegisteredNames() + "\n");
        return 1;
    }
    engine::TestDriver driver(host);
    driver.Start(scene);

    std::unique_ptr<engine::OffscreenTarget> target;  // made at the first screenshot
    ScriptRunner runner(driver, out);
    runner.SetShotFolder(options.shotDir);
    // The lambda holds references to locals of this function, which is fine as the runner lives no
    // longer than they do. A target that could not be set up is kept, so later shots return its
    // error without another try.
    runner.SetShotHandler([&](const std::string& path) -> std::optional<std::string> {
        if (!target) target = std::make_unique<engine::OffscreenTarget>(fonts);
        if (!target->IsValid()) return target->error();
        if (path.empty()) {
            target->Render(host.world());
            return std::nullopt;
        }
        std::error_code ec;
        // A bare file name such as "a.png" has an empty parent and needs no folder made.
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        target->Render(host.world());
        if (!target->SavePng(path)) return target->error();
        return std::nullopt;
    });
    // Without --script the text is empty: Run sees one blank line, skips it and passes, so the
    // exit status is 0.
    ScriptResult result = runner.Run(script, source);
    if (!result.ok) {
        err(result.message + "\n");
        return 1;
    }
    return 0;
}

}  // namespace app
