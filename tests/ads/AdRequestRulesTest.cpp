/*
 * Checks how the consent status, the ad format and the ids file shape what BuildAdRequest returns,
 * and that ad start-up happens once a run. The tests write the static consent status directly,
 * then compare the request and the captured log with what they expect. Consent, ids and log are
 * shared state, so a test puts the ones it relies on in place before it builds a request.
 */
#include <gtest/gtest.h>

#include "ads/AdRequestRules.h"
#include "ads/MyAdmobInitialize.h"
#include "ads/MyConsent.h"
#include "platform/app/Debug.h"
#include "tests/ads/AdvertsFixture.h"

namespace by {
namespace {

class AdRequestRulesTest : public test::AdvertsFixture {};

TEST_F(AdRequestRulesTest, ConsentDecidesTheExtrasAndTheLogLine) {
    struct Case {
        int32_t status;
        AdFormat kind;
        const char* log;
        std::vector<std::pair<std::string, std::string>> extras;
    };
    using Extras = std::vector<std::pair<std::string, std::string>>;
    // Both consents are crossed with the three formats: "npa" appears exactly under
    // NON_PERSONALIZED, and the content rating only on banners.
    const Case cases[] = {
        {MyConsent::NON_PERSONALIZED, AdFormat::Banner, "NON_PERSONALIZED request BANNER",
         Extras{{"max_ad_content_rating", "G"}, {"npa", "1"}}},
        {MyConsent::PERSONALIZED, AdFormat::Banner, "PERSONALIZED request BANNER",
         Extras{{"max_ad_content_rating", "G"}}},
        {MyConsent::NON_PERSONALIZED, AdFormat::Interstitial,
         "NON_PERSONALIZED request INTERSTITIAL", Extras{{"npa", "1"}}},
        {MyConsent::PERSONALIZED, AdFormat::Interstitial, "PERSONALIZED request INTERSTITIAL",
         Extras{}},
        {MyConsent::NON_PERSONALIZED, AdFormat::Rewarded, "NON_PERSONALIZED request REWARDED",
         Extras{{"npa", "1"}}},
        {MyConsent::PERSONALIZED, AdFormat::Rewarded, "PERSONALIZED request REWARDED", Extras{}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, because the last check wants the captured log to be exactly one
        // line.
        Debug::ClearCaptured();
        MyConsent::myConsentStatus = c.status;
        std::optional<AdRequest> r = BuildAdRequest(c.kind);
        ASSERT_TRUE(r) << c.log;
        EXPECT_EQ(r->extras, c.extras) << c.log;
        EXPECT_EQ(r->testDevices, (std::vector<std::string>{"device-1", "device-2"}));
        EXPECT_EQ(Debug::Captured(), std::vector<std::string>{c.log});
    }
}

TEST_F(AdRequestRulesTest, NoRequestWithoutAUsableConsent) {
    Debug::ClearCaptured();  // what setting up the scene wrote
    // 3 and -1 are outside the named statuses used here and must be refused just as UNKNOWN is.
    for (int32_t status : {MyConsent::UNKNOWN, 3, -1}) {
        MyConsent::myConsentStatus = status;
        for (AdFormat kind : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            EXPECT_FALSE(BuildAdRequest(kind));
    }
    // The log was cleared once, before the loops, so this covers all nine combinations: a refusal
    // writes nothing.
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(AdRequestRulesTest, TestDevicesFollowTheIdsFile) {
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    struct Case {
        const char* json;
        std::vector<std::string> devices;
    };
    // A missing list counts as an empty one, and "z" before "a" shows that the file's order is
    // kept, not sorted.
    const Case cases[] = {
        {R"({"banner_id": "b", "test_devices": []})", {}},
        {R"({"banner_id": "b"})", {}},
        {R"({"banner_id": "b", "test_devices": ["z", "a"]})", {"z", "a"}},
    };
    for (const Case& c : cases) {
        UseIds(c.json);
        // An assert, since the next line dereferences the ids.
        ASSERT_TRUE(MyAdmobInitialize::myAdmobIds) << c.json;
        EXPECT_EQ(MyAdmobInitialize::myAdmobIds->banner_id, "b");
        EXPECT_EQ(BuildAdRequest(AdFormat::Banner)->testDevices, c.devices) << c.json;
    }
    // Broken JSON and a device that isn't a string each make the whole parse fail; the bad entry
    // isn't just dropped.
    EXPECT_FALSE(MyAdmobIds::Parse("{"));
    EXPECT_FALSE(MyAdmobIds::Parse(R"({"test_devices": [1]})"));
}

TEST_F(AdRequestRulesTest, InitialiseOncePerRunAndReadTheFileOnce) {
    // Drops the ids the fixture read, so that ids found later could only come from the components
    // made here.
    MyAdmobInitialize::myAdmobIds.reset();
    auto* first = Make<MyAdmobInitialize>("init 1");
    (void)first;
    // Components made outside a scene build are awoken when added.
    ASSERT_TRUE(MyAdmobInitialize::initialized);
    EXPECT_FALSE(MyAdmobInitialize::myAdmobIds);  // the first copy had no file text
    auto* second = GameObject::Create("init 2");
    // The text arrives after AddComponent, and so after the awake that adding brings. The frames
    // run by Settle must then neither read it nor log a second start.
    second->AddComponent<MyAdmobInitialize>()->admobIdsFile = kIds;
    Settle();
    EXPECT_FALSE(MyAdmobInitialize::myAdmobIds);
    EXPECT_EQ(Debug::Count("ad sdk: starting the desktop test network, fill always"), 1);
}

}  // namespace
}  // namespace by
