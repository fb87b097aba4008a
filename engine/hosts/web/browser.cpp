/*
 * Carries calls from the game to the page's script and turns the answers into C++ values. Strings
 * cross as pointers to UTF-8 in the module's memory: text going out is decoded during the call,
 * and text coming back is written either into a buffer the caller supplies or into an allocated
 * block the caller must free.
 */
#include "engine/hosts/web/browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <string_view>

// The page's functions (browser_page.js) are reached through Module.trivium.

EM_JS(int, trivium_js_storage_writable, (char* reason, int size), {
    const why = Module.trivium.storageBlockedReason();
    if (why === null) return 1;
    stringToUTF8(why, reason, size);
    return 0;
});
EM_JS(void, trivium_js_storage_sync, (), { Module.trivium.syncStorage(); });
EM_JS(void, trivium_js_kept_aside, (char* names, int size), { stringToUTF8(Module.trivium.keptAside(), names, size); });
EM_JS(void, trivium_js_open, (const char* url), { Module.trivium.openLink(UTF8ToString(url)); });
EM_JS(void, trivium_js_fatal, (const char* message), { Module.trivium.showFatal(UTF8ToString(message)); });
EM_JS(void, trivium_js_leave, (), { Module.trivium.leave(); });
EM_JS(void, trivium_js_first_frame, (), { Module.trivium.firstFrame(); });
// The list has no fixed limit, so the block is sized to fit; lengthBytesUTF8 leaves out the
// terminator, hence the + 1. PendingAssets frees it.
EM_JS(char*, trivium_js_pending_assets, (), {
    const text = Module.trivium.pendingAssets().join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, trivium_js_mirror, (const char* json), { Module.triviumAccessibility.mirror(UTF8ToString(json)); });
EM_JS(int, trivium_js_reduced_motion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

namespace engine::browser {

// `reason` may be null, and is left as it was when storage is writable. A longer reason is cut to
// 255 bytes plus the terminator.
bool StorageWritable(std::string* reason) {
    char buffer[256] = {};
    if (trivium_js_storage_writable(buffer, sizeof buffer)) return true;
    if (reason) *reason = buffer;
    return false;
}

void StartStorageSync() { trivium_js_storage_sync(); }

std::string KeptAside() {
    char buffer[512] = {};
    trivium_js_kept_aside(buffer, sizeof buffer);
    return buffer;
}
void OpenInNewTab(const std::string& url) { trivium_js_open(url.c_str()); }
void ShowFatal(const std::string& message) { trivium_js_fatal(message.c_str()); }
void LeavePage() { trivium_js_leave(); }
void MarkFirstFrame() { trivium_js_first_frame(); }
void MirrorAccessibleNodes(const std::string& json) { trivium_js_mirror(json.c_str()); }
bool PrefersReducedMotion() { return trivium_js_reduced_motion() != 0; }

std::vector<std::string> PendingAssets() {
    char* text = trivium_js_pending_assets();
    std::vector<std::string> paths;
    // The view points into the allocated block, so each path is copied out before the free below.
    // "a\nb" gives two paths, and an empty text gives none.
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        paths.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::free(text);
    return paths;
}

}  // namespace engine::browser
