#pragma once
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

// Opens the how-to-play popup ("CanvasHowToPlay"), at most one at a time; the same component
// on the popup closes it.
class HowToPlay : public Component {
  public:
    Template pfb;

    void OpenHowToPlay();
    void ClosePopup();
};

}  // namespace by
