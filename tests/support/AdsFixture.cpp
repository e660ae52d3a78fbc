/*
 * Brings up a test engine with the interface and an ad service whose loads have no delay, then
 * lets tests change consent and ad ids, pump events and read the log. SetUp has to run first,
 * since Settle works through the ads pointer it fills.
 */
#include "tests/support/AdsFixture.h"

#include "ads/MyAdmobInitialize.h"
#include "platform/app/Debug.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/ui/UiSystem.h"

namespace by::test {

const std::string AdsFixture::kIds = R"({
  "app_id": "test-app",
  "banner_id": "test-banner",
  "interstitial_id": "test-interstitial",
  "rewarded_id": "test-rewarded",
  "test_devices": ["device-1", "device-2"]
})";

void AdsFixture::SetUp() {
    EngineTest::SetUp();
    engine->AddSubsystem(std::make_unique<UiSystem>());
    auto service = std::make_unique<DesktopAdService>(AdFill{});
    service->SetLoadDelay(0, 0);
    // The raw pointer is taken before the move, because the engine owns the service afterwards.
    ads = service.get();
    engine->AddSubsystem(std::move(service));
    UseConsent({});
}

void AdsFixture::UseConsent(const ConsentOptions& options) {
    DesktopConsentLibrary::Register(options);
}

void AdsFixture::Settle(int frames) {
    for (int i = 0; i < frames; ++i) {
        ads->WaitIdle();
        Step();
    }
}

void AdsFixture::UseIds(const std::string& json) {
    MyAdmobInitialize::myAdmobIds = MyAdmobIds::Parse(json);
}

std::vector<std::string> AdsFixture::LinesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start of the line; an empty prefix keeps every
    // line.
    for (const std::string& l : Debug::Captured())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace by::test
