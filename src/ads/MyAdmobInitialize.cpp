/*
 * Starts the SDK and parses the ids behind a static flag, so a failed parse is not retried.
 */
#include "ads/MyAdmobInitialize.h"

#include "platform/ads/MobileAds.h"

namespace by {

void MyAdmobInitialize::Awake() {
    if (initialized) return;
    MobileAds::Initialize([](const MobileAds::InitializationStatus&) {});
    initialized = true;
    myAdmobIds = MyAdmobIds::Parse(admobIdsFile);
}

}  // namespace by
