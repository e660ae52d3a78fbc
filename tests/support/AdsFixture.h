#pragma once
#include <string>
#include <vector>

#include "platform/ads/DesktopAdService.h"
#include "platform/bridge/ConsentOptions.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// An engine with the interface and the desktop advertising network (loads answered at once,
// filling unless a test sets another fill), the consent library registered as a run has it.
class AdsFixture : public EngineTest {
  protected:
    void SetUp() override;

    void UseConsent(const ConsentOptions& options);
    // Lets every event the network has sent so far arrive, a frame after another, until none
    // is on its way.
    void Settle(int frames = 3);
    // The ids the shipped file holds, as MyAdmobInitialize would have read them.
    void UseIds(const std::string& json = kIds);
    // Log lines that begin with prefix, in order.
    static std::vector<std::string> LinesStartingWith(const std::string& prefix);

    static const std::string kIds;
    DesktopAdService* ads = nullptr;
};

}  // namespace by::test
