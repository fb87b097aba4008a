/*
 * Each SDK operation appends an entry to one log, and those that concern interstitials then update
 * a small table of loaded flags and closed handlers. The entry is written before the id is looked
 * up, so a call with an unknown id still shows in the log although it changes nothing else. A test
 * drives the rest through SetLoaded and Close, which leave no entry of their own.
 */
#include "engine/ads/recording_ad_sdk.h"

#include "engine/core/time.h"

namespace engine {
namespace {
// The comma goes in only once `out` has text: "a", "b" gives "a,b", and an empty list gives an
// empty string.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += (out.empty() ? "" : ",") + s;
    return out;
}
}  // namespace

void RecordingAdSdk::Record(std::string operation, int id, std::string argument) {
    calls_.push_back({std::move(operation), id, std::move(argument), clock_ ? clock_->time() : 0});
}

std::vector<std::string> RecordingAdSdk::Operations() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.operation);
    return out;
}

void RecordingAdSdk::Initialize(const std::string& appId) { Record("Initialize", 0, appId); }

BannerId RecordingAdSdk::CreateBanner(const std::string& adUnitId, AdSize, AdPosition) {
    // Banners and interstitials draw from the same counter, which starts at 1, so an id in the log
    // names one object and 0 stays free for none.
    BannerId id = nextId_++;
    Record("CreateBanner", id, adUnitId);
    return id;
}

AdRequest RecordingAdSdk::BuildRequest(const std::vector<std::string>& testDevices) {
    Record("BuildRequest", 0, Join(testDevices));
    return AdRequest{testDevices};
}

void RecordingAdSdk::LoadBanner(BannerId banner, const AdRequest& request) {
    Record("LoadBanner", banner, Join(request.testDevices));
}

void RecordingAdSdk::DestroyBanner(BannerId banner) { Record("DestroyBanner", banner); }

InterstitialId RecordingAdSdk::CreateInterstitial(const std::string& adUnitId) {
    InterstitialId id = nextId_++;
    // Indexing inserts a default entry, not loaded; without it later calls would treat the id as
    // unknown.
    interstitials_[id];
    Record("CreateInterstitial", id, adUnitId);
    return id;
}

void RecordingAdSdk::SubscribeClosed(InterstitialId interstitial, AdClosedHandler handler) {
    Record("SubscribeClosed", interstitial);
    if (auto it = interstitials_.find(interstitial); it != interstitials_.end())
        it->second.closed.push_back(std::move(handler));
}

void RecordingAdSdk::LoadInterstitial(InterstitialId interstitial, const AdRequest& request) {
    Record("LoadInterstitial", interstitial, Join(request.testDevices));
    // With `fill` off the flag keeps its value; it is not cleared.
    if (auto it = interstitials_.find(interstitial); it != interstitials_.end() && fill) it->second.loaded = true;
}

bool RecordingAdSdk::IsLoaded(InterstitialId interstitial) const {
    auto it = interstitials_.find(interstitial);
    return it != interstitials_.end() && it->second.loaded;
}

void RecordingAdSdk::ShowInterstitial(InterstitialId interstitial) {
    Record("ShowInterstitial", interstitial);
    if (IsLoaded(interstitial)) shown_ = interstitial;
}

void RecordingAdSdk::DestroyInterstitial(InterstitialId interstitial) {
    Record("DestroyInterstitial", interstitial);
    interstitials_.erase(interstitial);
    if (shown_ == interstitial) shown_ = 0;
}

void RecordingAdSdk::SetLoaded(InterstitialId interstitial, bool loaded) {
    if (auto it = interstitials_.find(interstitial); it != interstitials_.end()) it->second.loaded = loaded;
}

bool RecordingAdSdk::Close() {
    // With none shown, `shown_` is 0, an id never handed out, so the lookup fails.
    auto it = interstitials_.find(shown_);
    if (it == interstitials_.end()) return false;
    InterstitialId id = shown_;
    // Cleared before the handlers run, so one that shows interstitial 2 while 1 closes leaves
    // `shown_` at 2.
    shown_ = 0;
    // Handlers may destroy the interstitial they are told about: run copies.
    auto handlers = it->second.closed;
    for (auto& h : handlers) h(id, AdEventArgs{});
    return true;
}

}  // namespace engine
