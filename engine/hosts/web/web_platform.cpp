#include "engine/hosts/web/web_platform.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <set>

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

std::unique_ptr<SdlPlatform> MakeHostPlatform(const std::string& assetRoot, const std::string& dataFolder) {
    return std::make_unique<WebPlatform>(assetRoot, dataFolder);
}

}  // namespace engine

// Called by the page when a copy to the browser's storage failed; `reason` is for the player, who
// is told once per reason (every later save tries again).
extern "C" EMSCRIPTEN_KEEPALIVE void trivium_storage_failed(const char* reason) {
    static std::set<std::string> told;
    engine::Log::Warning(std::string("progress could not be stored in the browser: ") + reason);
    if (told.insert(reason).second) engine::Notice::Show(std::string("Progress could not be saved: ") + reason);
}
