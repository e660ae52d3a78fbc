#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

// The outside links of the menu's buttons. Addresses open with the desktop's handler; only
// web and store addresses are ever passed on, never through a shell, and a store address
// shows the store's web page on a desktop.
class Links : public Component {
  public:
    void Rate();
    void PrivacyPolicyLink();
    void WebsiteLink();
    void MoreGamesLink();
    void FacebookLink();
    void TwitterLink();
    void OpenLink(const std::string& str);

    static std::string StorePage();
    static void OpenStorePageAndRemember();
    // Stores "rated" and writes the settings.
    static void RememberRated();
};

}  // namespace by
