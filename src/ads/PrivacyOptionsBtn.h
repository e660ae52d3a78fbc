#pragma once
#include "platform/core/Component.h"

namespace by {

// The privacy-options button: it brings the consent form back. Users outside the consent
// region never see it. Put on an object with a Button; a tap opens the consent scene.
class PrivacyOptionsBtn : public Component {
  public:
    void Start() override;
    void OpenConsentScene();
};

}  // namespace by
