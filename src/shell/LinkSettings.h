#pragma once

// Where the outside links lead. One place for the whole build: a release for another maker
// or store changes these lines only.
namespace by::link_settings {

inline constexpr const char* kStorePagePrefix = "market://details?id=";
inline constexpr const char* kWebsite = "https://blockyard.org/";
inline constexpr const char* kPrivacyPolicy = "https://blockyard.org/privacy_policy";
inline constexpr const char* kMoreGames =
    "https://play.google.com/store/apps/dev?id=5700313618786177705";
inline constexpr const char* kFacebook = "https://www.facebook.com/blockyardgame";
inline constexpr const char* kTwitter = "https://twitter.com/blockyardgame";

}  // namespace by::link_settings
