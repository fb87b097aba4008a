#include "engine/hosts/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/notice.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/links.h"
#include "engine/hosts/web/browser.h"

namespace engine {

std::optional<WriteFailure> WebPlatform::WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::string reason;
    if (!browser::StorageWritable(&reason)) {
        // EBUSY: another tab holds the storage; ENODEV: the browser gives the game none.
        int error = reason.find("another tab") != std::string::npos ? EBUSY : ENODEV;
        return WriteFailure{error, "cannot write " + path + ": " + reason};
    }
    if (auto failure = WriteFileAtomically(path, bytes)) return failure;
    browser::StartStorageSync();
    return std::nullopt;
}

void WebPlatform::OpenLink(const std::string& url) {
    std::string page = WebPageForLink(url);
    if (!IsOpenableLink(page)) {
        Log::Warning("link \"" + url + "\" not opened: only http, https, mailto and store links are");
        return;
    }
    browser::OpenInNewTab(page);
}

void WebPlatform::Quit() {
    browser::StartStorageSync();
    browser::LeavePage();
}

void WebPlatform::Fatal(const std::string& message) {
    std::fprintf(stderr, "trivium: %s\n", message.c_str());
    Log::Error("fatal: " + message);
    browser::ShowFatal(message);
    emscripten_cancel_main_loop();
    // Unwinds out of the frame in progress; the page keeps the message.
    emscripten_force_exit(1);
}

namespace {
WebPlatform* thePlatform = nullptr;  // the page's one game's, for the page's calls
}  // namespace

WebPlatform::~WebPlatform() {
    if (thePlatform == this) thePlatform = nullptr;
}

std::unique_ptr<SdlPlatform> MakeHostPlatform(const std::string& assetRoot, const std::string& dataFolder) {
    auto platform = std::make_unique<WebPlatform>(assetRoot, dataFolder);
    // Only the game's own asset folder has later packs (a script run may name another).
    if (assetRoot == "/assets") platform->MarkAssetsPending(browser::PendingAssets());
    thePlatform = platform.get();
    return platform;
}

}  // namespace engine

// Called by the page when later packs have been written into the file system: `paths` (one a
// line, under the asset folder) are in. An SDL event wakes the loop if it rests.
extern "C" EMSCRIPTEN_KEEPALIVE void trivium_assets_arrived(const char* paths) {
    std::vector<std::string> arrived;
    std::string_view rest(paths);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        arrived.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (engine::thePlatform) engine::thePlatform->MarkAssetsArrived(arrived);
    SDL_Event ev{};
    ev.type = SDL_USEREVENT;
    SDL_PushEvent(&ev);
}

// Called by the page when a copy to the browser's storage failed; `reason` is for the player, who
// is told once per reason (every later save tries again).
extern "C" EMSCRIPTEN_KEEPALIVE void trivium_storage_failed(const char* reason) {
    static std::set<std::string> told;
    engine::Log::Warning(std::string("progress could not be stored in the browser: ") + reason);
    if (told.insert(reason).second) engine::Notice::Show(std::string("Progress could not be saved: ") + reason);
}
