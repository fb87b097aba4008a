// The single long-lived advertising manager: a banner at the bottom of every screen and, during
// play, a full-screen advertisement on every third offer that finds one ready. It works through
// an engine::AdSdk (the house advertisements unless a test gives another) and only while the
// progress has showAds set; RemoveAds turns advertising off for good.
#pragma once
#include <string>

#include "engine/ads/ad_sdk.h"
#include "engine/core/behaviour.h"

namespace trivium {

class GameDataManager;

class AdManager : public engine::Behaviour {
public:
    // The live instance, or nullptr before the menu scene is first built and after it is destroyed.
    inline static AdManager* Instance = nullptr;
    // The SDK the next manager to start talks to instead of the house advertisements; tests set
    // it before building the menu scene and clear it afterwards. Not owned.
    inline static engine::AdSdk* sdkOverride = nullptr;
    // The manager's element becomes the overlay canvas: drawn and hit-tested above every scene.
    static constexpr int kOverlaySortingOrder = 100;
    // Offers let pass before the next full-screen advertisement: every third ready offer shows one.
    static constexpr int kOffersBetweenInterstitials = 2;
    // Seconds between the offer that shows an advertisement and the advertisement.
    static constexpr double kInterstitialShowDelay = 0.25;

    GameDataManager* gameDataManager = nullptr;
    engine::BannerId bannerView = 0;
    engine::InterstitialId interstitial = 0;
    std::string appId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    int interstitialCounter = kOffersBetweenInterstitials;

    // Creates the full-width banner at the bottom and loads it.
    void ShowBanner();
    // Replaces the interstitial by a new one subscribed to its closed event; does not load it.
    void LoadInterstitial();
    // Loads the current interstitial in the background.
    void RequestInterstitial();
    // An offer from the gameplay: shows an advertisement 0.25 s later on every third offer that
    // finds one ready; an offer that finds none ready only requests one and does not count.
    void ShowInterstitial();
    // Shows the loaded interstitial; the delayed end of an offer that shows one.
    void ShowInterstitialShow();
    // The SDK's closed event: a fresh interstitial replaces the shown one and is requested.
    void HandleInterstitialClosed(engine::InterstitialId sender, const engine::AdEventArgs& args);
    // Takes the banner away, turns showAds off and saves the progress.
    void RemoveAds();

    // The SDK in use; nullptr until advertising has started in this run.
    engine::AdSdk* sdk() const { return sdk_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AdRequest BuildRequest();
    bool AdsOn() const;

    engine::AdSdk* sdk_ = nullptr;
};

}  // namespace trivium
