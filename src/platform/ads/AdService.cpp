#include "platform/ads/AdService.h"

#include "platform/app/Screen.h"

namespace by {

float AdService::pixelScale() const {
    // A phone's density: 160 dots an inch is one device pixel per dp.
    return Screen::dpi / 160.0f;
}

}  // namespace by
