#include "engine/ads/house_ads.h"

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

void HouseAds::Initialize(const std::string&) {
    // The ids name accounts at an advertising service; they are not logged.
    initialized_ = true;
}

BannerId HouseAds::CreateBanner(const std::string&, AdSize, AdPosition position) {
    if (!initialized_) Log::Warning("HouseAds on " + element()->Path() + ": CreateBanner before Initialize; call Initialize first");
    BannerId id = nextId_++;
    Element* e = element()->CreateChild("AdBanner");
    float y = position == AdPosition::Bottom ? 0.f : 1.f;
    e->rect.anchorMin = {0, y};
    e->rect.anchorMax = {1, y};
    e->rect.pivot = {0.5f, y};
    e->rect.anchoredPosition = {0, 0};
    e->rect.sizeDelta = {0, kBannerHeight};
    auto* image = e->Add<Image>();
    image->preserveAspect = true;
    // The whole banner is the advertisement: its "INSTALL" is drawn in the artwork.
    e->Add<Button>()->AddListener([this] { OpenAdvertised(); });
    e->SetActive(false);  // shows itself once loaded
    banners_[id] = Banner{e, -1};
    return id;
}

AdRequest HouseAds::BuildRequest(const std::vector<std::string>& testDevices) { return AdRequest{testDevices}; }

void HouseAds::LoadBanner(BannerId banner, const AdRequest&) {
    auto it = banners_.find(banner);
    if (it == banners_.end()) return;
    it->second.readyAtFrame = world().time().frameCount() + loadFrames;
    world().RequestFrame();
}

void HouseAds::DestroyBanner(BannerId banner) {
    auto it = banners_.find(banner);
    if (it == banners_.end()) return;
    if (it->second.element) it->second.element->Destroy();
    banners_.erase(it);
}

InterstitialId HouseAds::CreateInterstitial(const std::string&) {
    InterstitialId id = nextId_++;
    interstitials_[id] = Interstitial{};
    return id;
}

void HouseAds::SubscribeClosed(InterstitialId interstitial, AdClosedHandler handler) {
    if (auto it = interstitials_.find(interstitial); it != interstitials_.end())
        it->second.closed.push_back(std::move(handler));
}

void HouseAds::LoadInterstitial(InterstitialId interstitial, const AdRequest&) {
    auto it = interstitials_.find(interstitial);
    if (it == interstitials_.end() || it->second.loaded) return;
    if (it->second.readyAtFrame < 0) it->second.readyAtFrame = world().time().frameCount() + loadFrames;
    world().RequestFrame();
}

bool HouseAds::IsLoaded(InterstitialId interstitial) const {
    auto it = interstitials_.find(interstitial);
    return it != interstitials_.end() && it->second.loaded;
}

void HouseAds::ShowInterstitial(InterstitialId interstitial) {
    auto it = interstitials_.find(interstitial);
    if (it == interstitials_.end() || !it->second.loaded || shown_) return;
    it->second.loaded = false;  // an advertisement is shown once
    shown_ = interstitial;
    shownElement_ = BuildInterstitialScreen();
    // Set once and left in place: it may run while an ad closes, so it is never replaced from inside.
    if (!backKeyCaptureSet_) {
        world().input().backKeyCapture = [this] { return BackKeyCapture(); };
        backKeyCaptureSet_ = true;
    }
}

void HouseAds::DestroyInterstitial(InterstitialId interstitial) {
    if (interstitial == shown_) {
        if (shownElement_) shownElement_->Destroy();
        shownElement_ = nullptr;
        shown_ = 0;
    }
    interstitials_.erase(interstitial);
}

Element* HouseAds::BannerElement(BannerId banner) const {
    auto it = banners_.find(banner);
    return it == banners_.end() ? nullptr : it->second.element;
}

Element* HouseAds::ShownInterstitialElement() const { return shownElement_; }

bool HouseAds::CloseShown() {
    if (!shown_) return false;
    InterstitialId id = shown_;
    if (shownElement_) shownElement_->Destroy();
    shownElement_ = nullptr;
    shown_ = 0;
    auto it = interstitials_.find(id);
    if (it == interstitials_.end()) return true;
    // A handler may destroy this interstitial and make a new one: run copies.
    auto handlers = it->second.closed;
    for (auto& h : handlers) h(id, AdEventArgs{});
    return true;
}

void HouseAds::OpenAdvertised() {
    if (advertisedLink.empty()) return;
    if (Platform* platform = world().platform()) platform->OpenLink(advertisedLink);
}

bool HouseAds::BackKeyCapture() {
    if (!shown_) return false;
    CloseShown();
    return true;
}

void HouseAds::Update() {
    int64_t frame = world().time().frameCount();
    for (auto& [id, banner] : banners_) {
        if (banner.readyAtFrame >= 0 && frame < banner.readyAtFrame) world().RequestFrame();  // an idle host would stop here
        if (banner.readyAtFrame < 0 || frame < banner.readyAtFrame) continue;
        banner.readyAtFrame = -1;
        if (!banner.element) continue;
        banner.element->Get<Image>()->picture = PictureOf(bannerPicture, bannerCache_);
        banner.element->SetActive(true);
    }
    for (auto& [id, ad] : interstitials_) {
        if (ad.readyAtFrame >= 0 && frame < ad.readyAtFrame) world().RequestFrame();
        if (ad.readyAtFrame < 0 || frame < ad.readyAtFrame) continue;
        ad.readyAtFrame = -1;
        // The artwork is decoded when the advertisement is shown: a full-screen picture decoded at
        // load would be held from the first menu on for an advertisement that may never show.
        ad.loaded = true;
    }
}

void HouseAds::OnDestroy() {
    if (backKeyCaptureSet_) world().input().backKeyCapture = nullptr;
}

Picture HouseAds::PictureOf(const std::string& resource, Picture& cache) {
    if (IsValid(cache)) return cache;
    Platform* platform = world().platform();
    // Never shown larger than the canvas: more pixels would only cost memory.
    PictureSizeLimit canvas{static_cast<int>(Canvas::kReferenceResolution.x), static_cast<int>(Canvas::kReferenceResolution.y)};
    cache = platform ? platform->LoadResourcePicture(resource, canvas) : MakePlaceholderPicture();
    return cache;
}

Element* HouseAds::BuildInterstitialScreen() {
    Element* screen = element()->CreateChild("AdInterstitial");
    screen->rect = RectTransform::Stretch();
    // Opaque and a raycast target: nothing of the game shows through or takes a tap.
    screen->Add<Image>()->color = Color::Bytes(16, 20, 24);

    Element* picture = screen->CreateChild("AdInterstitialPicture");
    picture->rect = RectTransform::Stretch();
    auto* image = picture->Add<Image>();
    image->picture = PictureOf(interstitialPicture, interstitialCache_);
    image->preserveAspect = true;
    // The artwork with its "PLAY FREE" opens the game it shows; only the close button closes.
    picture->Add<Button>()->AddListener([this] { OpenAdvertised(); });

    Element* close = screen->CreateChild("AdCloseButton");
    close->rect = RectTransform::At({1, 1}, {-64, -64}, {88, 88});
    close->Add<Image>()->picture = PictureOf(closePicture, closeCache_);
    close->Add<Button>()->AddListener([this] { CloseShown(); });
    return screen;
}

}  // namespace engine
