// The advertising SDK the desktop game ships: "house" advertisements, pictures from the shipped
// resources, on the overlay canvas it sits on (a persistent canvas root drawn above every scene).
// Loads finish a few frames later through the frame loop; it never fetches anything or blocks.
// A tap on an advertisement opens the advertised game's link, as an advertising SDK's own do.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ads/ad_sdk.h"
#include "engine/core/behaviour.h"
#include "engine/core/picture.h"

namespace engine {

class Element;

class HouseAds : public Behaviour, public AdSdk {
public:
    // The banner's height in layout units; scene layouts keep this much free at the bottom.
    static constexpr float kBannerHeight = 100;

    // Resource pictures (under assets/resources/, extension optional).
    std::string bannerPicture = "ads/banner";
    std::string interstitialPicture = "ads/interstitial";
    std::string closePicture = "ads/close";
    // Frames between a load call and the advertisement being ready.
    int loadFrames = 4;
    // The advertised game's link (a store link), opened through the platform when the player taps
    // the banner or the full-screen artwork; empty opens nothing.
    std::string advertisedLink;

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

    // The element of a banner or of the shown interstitial; nullptr when there is none.
    Element* BannerElement(BannerId banner) const;
    Element* ShownInterstitialElement() const;
    // Closes the shown interstitial as its close button does: takes it off the screen, then
    // raises the closed event. False when none is shown.
    bool CloseShown();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Banner {
        Element* element = nullptr;
        int64_t readyAtFrame = -1;  // a load in progress when >= 0
    };
    struct Interstitial {
        bool loaded = false;
        int64_t readyAtFrame = -1;
        std::vector<AdClosedHandler> closed;
    };
    Picture PictureOf(const std::string& resource, Picture& cache);
    Element* BuildInterstitialScreen();
    void OpenAdvertised();
    bool BackKeyCapture();

    std::map<BannerId, Banner> banners_;
    std::map<InterstitialId, Interstitial> interstitials_;
    InterstitialId shown_ = 0;
    Element* shownElement_ = nullptr;
    int nextId_ = 1;
    bool initialized_ = false;
    bool backKeyCaptureSet_ = false;
    Picture bannerCache_, interstitialCache_, closeCache_;
};

}  // namespace engine
