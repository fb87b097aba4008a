#include "engine/hosts/web/browser.h"

#include <emscripten.h>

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

namespace engine::browser {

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

}  // namespace engine::browser
