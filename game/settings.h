// The game's settings: values that are ours to choose and fixed at build time. There is no
// settings file and no option; change them here.
#pragma once
#include <string_view>

namespace trivium::settings {

// The code library the progress file names for its UserData class. Kept as the .NET build of the
// game named it, so progress files stay readable across the two builds.
inline constexpr std::string_view kProgressLibraryName =
    "Trivium, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Where the rate prompt asks unhappy players to write.
inline constexpr std::string_view kFeedbackEmail = "feedback@trivium-quiz.com";

// The identifiers the advertising service issues for this app and its two advertising units.
// The desktop build's house advertisements accept any value; they are never logged.
inline constexpr std::string_view kAdAppId = "house-app-trivium";
inline constexpr std::string_view kBannerAdUnitId = "house-banner-trivium-bottom";
inline constexpr std::string_view kInterstitialAdUnitId = "house-interstitial-trivium";
// The store page of the game the house advertisements show (Trivium Geo), opened by a tap on them.
inline constexpr std::string_view kHouseAdvertisedLink = "market://details?id=com.trivium.geo";
// Devices named in every advertising request, which then receive test advertisements.
inline constexpr std::string_view kAdTestDevices[2] = {"trivium-test-device-1", "trivium-test-device-2"};

// The app's package identifier in the store: the main menu's rate link opens its store page.
inline constexpr std::string_view kPackageIdentifier = "com.trivium.quiz";
// The publisher name the store lists the maker's other apps under (the more-quizzes link).
inline constexpr std::string_view kPublisherName = "Trivium Games";

}  // namespace trivium::settings
