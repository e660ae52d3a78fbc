#include <gtest/gtest.h>

#include <random>

#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/AdsFixture.h"

namespace by {
namespace {

// A scene's advert user: it owns its adverts, and every handler checks that it is still the
// live object that made them.
class AdvertUser : public Component {
  public:
    static inline int heard = 0;
    static inline int intoDead = 0;
    std::vector<std::unique_ptr<RewardedAd>> adverts;
    bool alive = true;

    void Make(int count) {
        for (int i = 0; i < count; ++i) {
            auto ad = std::make_unique<RewardedAd>("storm");
            auto hear = [this] {
                if (!alive || destroyed()) ++intoDead;
                ++heard;
            };
            ad->OnAdLoaded = hear;
            ad->OnAdClosed = hear;
            ad->OnAdOpening = hear;
            ad->OnAdFailedToLoad = [hear](const std::string&) { hear(); };
            ad->OnAdFailedToShow = [hear](const std::string&) { hear(); };
            ad->OnUserEarnedReward = [hear](const AdReward&) { hear(); };
            adverts.push_back(std::move(ad));
        }
    }
    void OnDestroy() override { alive = false; }
};

class EventStormTest : public test::AdsFixture {};

TEST_F(EventStormTest, EventsOutOfOrderAndAfterTheirSceneHasGoneAreDropped) {
    SceneManager::RegisterScene("a", [](Scene&) {});
    SceneManager::RegisterScene("b", [](Scene&) {});
    engine->LoadSceneNow("a");
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> kind(0, 6);
    std::uniform_real_distribution<double> delay(0.0, 0.02);
    AdvertUser::heard = AdvertUser::intoDead = 0;
    int sent = 0;
    for (int round = 0; round < 6; ++round) {
        auto* user = GameObject::Create("user")->AddComponent<AdvertUser>();
        user->Make(20);
        // Loads, shows and destroys from the game, and raw events from the network's thread in
        // any order, while the scene changes under them.
        for (auto& ad : user->adverts) {
            ad->LoadAd({});
            for (int i = 0; i < 10; ++i) {
                AdEvent e;
                e.kind = static_cast<AdEventKind>(kind(rng));
                e.message = "storm";
                ads->Send(std::weak_ptr<AdUnit>(), e);  // to nothing at all
                ads->Send(ad->weakUnit(), e, delay(rng));
                ++sent;
            }
        }
        user->adverts[0]->Show();
        user->adverts[1]->Destroy();
        // Half the rounds let the storm reach the living user first; the others change the
        // scene while it is still on its way.
        if (round % 2 == 0) Settle(1);
        Step();
        engine->LoadSceneNow(round % 2 ? "a" : "b");  // the user and its adverts go
        Step();
    }
    Settle(4);
    EXPECT_EQ(sent, 6 * 20 * 10);
    EXPECT_EQ(AdvertUser::intoDead, 0);
    EXPECT_GT(AdvertUser::heard, 0);  // the early ones reached the living users
}

}  // namespace
}  // namespace by
