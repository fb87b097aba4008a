// An advertising SDK that shows nothing and records every call, for tests. Interstitials become
// ready when loaded while `fill` is on; the test plays the player closing one with Close.
// It keeps no time of its own beyond reading the clock it is given.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ads/ad_sdk.h"

namespace engine {

class Time;

struct AdCall {
    std::string operation;  // "Initialize", "CreateBanner", "LoadInterstitial", ...
    int id = 0;             // the banner or interstitial the call was about, 0 for none
    std::string argument;   // the app or unit id, or the request's test devices joined by ','
    double time = 0;        // the clock's time at the call (0 without a clock)
};

class RecordingAdSdk : public AdSdk {
public:
    explicit RecordingAdSdk(const Time* clock = nullptr) : clock_(clock) {}

    // Whether a load finds an advertisement: on, an interstitial is ready as soon as it is loaded.
    bool fill = true;

    void Initialize(const std::string& appId) override;
    BannerId CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    AdRequest BuildRequest(const std::vector<std::string>& testDevices) override;
    void LoadBanner(BannerId banner, const AdRequest& request) override;
    void DestroyBanner(BannerId banner) override;
    InterstitialId CreateInterstitial(const std::string& adUnitId) override;
    void SubscribeClosed(InterstitialId interstitial, AdClosedHandler handler) override;
    void LoadInterstitial(InterstitialId interstitial, const AdRequest& request) override;
    bool IsLoaded(InterstitialId interstitial) const override;
    void ShowInterstitial(InterstitialId interstitial) override;
    void DestroyInterstitial(InterstitialId interstitial) override;

    // Makes a created interstitial ready (or not), as a finished background load would.
    void SetLoaded(InterstitialId interstitial, bool loaded);
    // The player closes the shown interstitial: its closed handlers run. False when none is shown.
    bool Close();

    // Every call, oldest first; IsLoaded is not recorded (it is a question, not an action).
    const std::vector<AdCall>& calls() const { return calls_; }
    // The operations only, in order.
    std::vector<std::string> Operations() const;
    void ClearCalls() { calls_.clear(); }
    InterstitialId shown() const { return shown_; }

private:
    struct Interstitial {
        bool loaded = false;
        std::vector<AdClosedHandler> closed;
    };
    void Record(std::string operation, int id, std::string argument = {});

    const Time* clock_;
    std::vector<AdCall> calls_;
    std::map<InterstitialId, Interstitial> interstitials_;
    int nextId_ = 1;
    InterstitialId shown_ = 0;
};

}  // namespace engine
