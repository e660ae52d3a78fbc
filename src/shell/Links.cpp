/*
 * Passes the menu's link buttons on to the application layer and keeps the "rated" mark. The
 * static methods need no Links object, so the rate popup shares them.
 */
#include "shell/Links.h"

#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "shell/LinkSettings.h"

namespace by {

std::string Links::StorePage() {
    return std::string(link_settings::kStorePagePrefix) + Application::identifier;
}

// Saved at once, so the answer does not depend on a later save. RatePopup checks only that the key
// exists, not its value.
void Links::RememberRated() {
    Prefs::SetInt("rated", 1);
    Prefs::Save();
}

void Links::OpenStorePageAndRemember() {
    Application::OpenURL(StorePage());
    RememberRated();
}

void Links::Rate() {
    OpenStorePageAndRemember();
}

void Links::PrivacyPolicyLink() {
    OpenLink(link_settings::kPrivacyPolicy);
}

void Links::WebsiteLink() {
    OpenLink(link_settings::kWebsite);
}

void Links::MoreGamesLink() {
    OpenLink(link_settings::kMoreGames);
}

void Links::FacebookLink() {
    OpenLink(link_settings::kFacebook);
}

void Links::TwitterLink() {
    OpenLink(link_settings::kTwitter);
}

void Links::OpenLink(const std::string& str) {
    // Refused addresses are logged by the application layer; the player sees nothing.
    Application::OpenURL(str);
}

}  // namespace by
