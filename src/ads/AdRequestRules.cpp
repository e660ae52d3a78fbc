/*
 * Turns the stored consent status into a request ready to load, or into nothing, so callers must
 * test the result before loading.
 */
#include "ads/AdRequestRules.h"

#include <string>

#include "ads/MyAdmobInitialize.h"
#include "ads/MyConsent.h"
#include "platform/app/Debug.h"

namespace by {

std::optional<AdRequest> BuildAdRequest(AdFormat kind) {
    int32_t status = MyConsent::myConsentStatus;
    // Any value other than these two, not just UNKNOWN, yields no request.
    if (status != MyConsent::NON_PERSONALIZED && status != MyConsent::PERSONALIZED)
        return std::nullopt;
    bool npa = status == MyConsent::NON_PERSONALIZED;
    Debug::Log(std::string(npa ? "NON_PERSONALIZED" : "PERSONALIZED") + " request " +
               AdFormatName(kind));
    AdRequest::Builder builder;
    if (kind == AdFormat::Banner) builder.AddExtra("max_ad_content_rating", "G");
    if (npa) builder.AddExtra("npa", "1");
    AdRequest request = builder.Build();
    AddTestDevices(request);
    return request;
}

void AddTestDevices(AdRequest& request) {
    // Without parsed ids the request goes out with no test devices added.
    if (!MyAdmobInitialize::myAdmobIds) return;
    for (const std::string& id : MyAdmobInitialize::myAdmobIds->test_devices)
        request.testDevices.push_back(id);
}

}  // namespace by
