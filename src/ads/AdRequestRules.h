#pragma once
#include <optional>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdUnit.h"

namespace by {

// The rules every advert request follows: none at all while consent is unknown; "npa" = "1"
// for non-personalised adverts; banners rated "G"; the ids file's test devices appended; one
// log line naming the kind before it goes. The status is read now, at each request.
std::optional<AdRequest> BuildAdRequest(AdFormat kind);
// Appends the test devices of the ids file, in its order.
void AddTestDevices(AdRequest& request);

}  // namespace by
