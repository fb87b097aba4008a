// What the game asks of an advertising SDK: initialise, a banner, requests, and a full-screen
// (interstitial) advertisement with a closed event. One call per operation, main thread only.
// It decides nothing about when to show advertising; the game's manager does.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Handles of the SDK's banner and interstitial objects; 0 is none.
using BannerId = int;
using InterstitialId = int;

// The SDK's banner sizes; FullWidth lets the SDK choose the height for the device.
enum class AdSize { FullWidth };
enum class AdPosition { Top, Bottom };

// What a load asks for; test devices receive test advertisements.
struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdEventArgs {};
// The closed event: the interstitial that was closed, and the (empty) event arguments.
using AdClosedHandler = std::function<void(InterstitialId sender, const AdEventArgs& args)>;

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Prepares the SDK; called once, before any other operation.
    virtual void Initialize(const std::string& appId) = 0;

    // A banner that shows itself at `position` once loaded and stays over every scene.
    virtual BannerId CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual AdRequest BuildRequest(const std::vector<std::string>& testDevices) = 0;
    // Starts loading in the background; returns at once. Unknown ids are ignored.
    virtual void LoadBanner(BannerId banner, const AdRequest& request) = 0;
    // Takes the banner off the screen and releases it.
    virtual void DestroyBanner(BannerId banner) = 0;

    // A new interstitial, not yet loaded.
    virtual InterstitialId CreateInterstitial(const std::string& adUnitId) = 0;
    // The handler runs on the main thread when the player closes the shown advertisement.
    virtual void SubscribeClosed(InterstitialId interstitial, AdClosedHandler handler) = 0;
    // Starts loading in the background; returns at once.
    virtual void LoadInterstitial(InterstitialId interstitial, const AdRequest& request) = 0;
    // True once an advertisement is ready to show; false for unknown ids.
    virtual bool IsLoaded(InterstitialId interstitial) const = 0;
    // Shows it full-screen over the app; nothing happens when it is not loaded.
    virtual void ShowInterstitial(InterstitialId interstitial) = 0;
    // Releases it (and takes it off the screen if it is shown).
    virtual void DestroyInterstitial(InterstitialId interstitial) = 0;
};

}  // namespace engine
