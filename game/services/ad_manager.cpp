/*
 * Runs advertising from the menu scene on: Awake settles which manager lives, and Start reads the
 * progress, picks the SDK and loads a banner and an interstitial. Gameplay then makes offers
 * through ShowInterstitial, and closing an advertisement replaces it and loads the next. Start
 * leaves sdk_ null when advertising is off, and the public calls that need the SDK then return
 * early.
 */
#include "game/services/ad_manager.h"

#include <iterator>

#include "engine/ads/house_ads.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/data/game_data_manager.h"
#include "game/settings.h"

namespace trivium {

void AdManager::Awake() {
    if (Instance && Instance != this) {
        element()->Destroy();
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(element());
    if (element()->parent()) {
        engine::Log::Warning("AdManager on " + element()->Path() +
                             ": not a root, so its advertisements have no canvas above the scenes; "
                             "make the AdManager element a root of the menu scene");
        return;
    }
    if (!element()->Get<engine::Canvas>()) element()->Add<engine::Canvas>(kOverlaySortingOrder);
}

void AdManager::OnDestroy() {
    // A duplicate removed by Awake also ends up here; the check keeps it from clearing the live
    // manager's pointer.
    if (Instance == this) Instance = nullptr;
}

void AdManager::Start() {
    // Stops a duplicate that Awake has marked for destruction from starting a second set of
    // advertisements.
    if (Instance != this) return;
    appId = settings::kAdAppId;
    bannerAdUnitId = settings::kBannerAdUnitId;
    interstitialAdUnitId = settings::kInterstitialAdUnitId;
    interstitialCounter = kOffersBetweenInterstitials;
    gameDataManager = GameDataManager::Instance;
    if (!gameDataManager) {
        engine::Log::Warning("AdManager on " + element()->Path() +
                             ": no GameDataManager; build the data manager before the AdManager in the menu scene");
        return;
    }
    if (!gameDataManager->showAds) return;  // no SDK call at all in this run

    sdk_ = sdkOverride;
    if (!sdk_) {
        auto* house = element()->Add<engine::HouseAds>();
        house->advertisedLink = std::string(settings::kHouseAdvertisedLink);
        sdk_ = house;
    }
    sdk_->Initialize(appId);
    ShowBanner();
    LoadInterstitial();
    RequestInterstitial();
}

bool AdManager::AdsOn() const { return gameDataManager && gameDataManager->showAds; }

engine::AdRequest AdManager::BuildRequest() {
    return sdk_->BuildRequest({std::begin(settings::kAdTestDevices), std::end(settings::kAdTestDevices)});
}

void AdManager::ShowBanner() {
    if (!sdk_) return;
    bannerView = sdk_->CreateBanner(bannerAdUnitId, engine::AdSize::FullWidth, engine::AdPosition::Bottom);
    sdk_->LoadBanner(bannerView, BuildRequest());
}

void AdManager::LoadInterstitial() {
    if (!sdk_) return;
    // An id of 0 means no interstitial has been made yet, so the first call has nothing to
    // destroy.
    if (interstitial) sdk_->DestroyInterstitial(interstitial);
    interstitial = sdk_->CreateInterstitial(interstitialAdUnitId);
    sdk_->SubscribeClosed(interstitial, [this](engine::InterstitialId sender, const engine::AdEventArgs& args) {
        HandleInterstitialClosed(sender, args);
    });
}

void AdManager::RequestInterstitial() {
    if (!sdk_) return;
    sdk_->LoadInterstitial(interstitial, BuildRequest());
}

void AdManager::ShowInterstitial() {
    if (!AdsOn() || !sdk_) return;
    if (!sdk_->IsLoaded(interstitial)) {
        RequestInterstitial();
        return;
    }
    // Only offers that find an advertisement ready get this far. From 2, the first takes the
    // counter to 1, the second to 0, and the third resets it to 2 and shows.
    if (interstitialCounter >= 1) {
        --interstitialCounter;
        return;
    }
    interstitialCounter = kOffersBetweenInterstitials;
    Invoke(kInterstitialShowDelay, [this] { ShowInterstitialShow(); });
}

void AdManager::ShowInterstitialShow() {
    if (!sdk_) return;
    sdk_->ShowInterstitial(interstitial);
}

void AdManager::HandleInterstitialClosed(engine::InterstitialId, const engine::AdEventArgs&) {
    LoadInterstitial();
    RequestInterstitial();
}

void AdManager::RemoveAds() {
    if (sdk_ && bannerView) {
        sdk_->DestroyBanner(bannerView);
        bannerView = 0;
    }
    // Start may not have run or may have found no data manager, so it is looked up again before
    // giving up.
    if (!gameDataManager) gameDataManager = GameDataManager::Instance;
    if (!gameDataManager) {
        engine::Log::Warning("AdManager on " + element()->Path() + ": RemoveAds without a GameDataManager; nothing saved");
        return;
    }
    // From here AdsOn is false and further offers are dropped; saving makes a later Start return
    // before it touches the SDK.
    gameDataManager->showAds = false;
    gameDataManager->SaveUserData();
}

}  // namespace trivium
