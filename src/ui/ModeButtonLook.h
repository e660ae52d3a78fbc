#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace by {

class Image;

// Lights the builder's edit-mode button while edit mode is on, so the player sees why the
// mouse pointer aims.
class ModeButtonLook : public Component {
  public:
    Image* image = nullptr;
    Color off;
    Color on;

    void LateUpdate() override;
};

}  // namespace by
