// What the web build asks of the page around it: storage made durable, links in a new tab, the
// fatal message on the page, leaving through the browser's history. Only the emscripten build
// compiles this; the page's side lives in browser_page.js.
#pragma once
#include <string>
#include <vector>

namespace engine::browser {

// Whether this tab may write progress: false when the page found no usable storage or another tab
// of the game holds it. `reason` says why, for the player.
bool StorageWritable(std::string* reason);
// Starts copying the data folder to the browser's storage (or queues one more copy right after the
// one running). Failures come back through the storage-failure handler.
void StartStorageSync();
// The names of stored records the page found damaged and kept aside while opening the storage,
// comma-separated; empty when there were none.
std::string KeptAside();
// Opens an http, https or mailto link in a new tab.
void OpenInNewTab(const std::string& url);
// Shows `message` on the page in place of the game.
void ShowFatal(const std::string& message);
// Lets the browser's back go through (after the storage copy has started).
void LeavePage();
// Notes on the page that the first frame is presented (for load measurements); the page then
// fetches the later packs.
void MarkFirstFrame();
// The assets of the later packs not yet written into the file system (paths under the asset
// folder); each arrival comes back through trivium_assets_arrived.
std::vector<std::string> PendingAssets();
// Hands the page the accessibility tree's nodes (AccessibleNodesJson) to mirror over the canvas.
void MirrorAccessibleNodes(const std::string& json);
// Whether the player asked the system for less motion (prefers-reduced-motion).
bool PrefersReducedMotion();

}  // namespace engine::browser
