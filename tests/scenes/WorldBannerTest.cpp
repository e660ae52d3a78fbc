/*
 * Loads the world scene with the ad subsystems in place and checks that the banner follows the
 * open panel: shown on the title, hidden while running or in the inventory, and back with the
 * title.
 */
#include <gtest/gtest.h>

#include "ads/MyAdmobBanner.h"
#include "ads/MyConsent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/AdsFixture.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"

namespace by {
namespace {

class WorldBannerTest : public test::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        // Consent is settled before the scene loads, so the scene starts with the answer already
        // given.
        MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
        test::LoadWorldScene(*engine);
        Settle();
    }
    // False both when there is no strip and when it or a parent is inactive.
    static bool Seen() {
        GameObject* strip = GameObject::Find("Banner");
        return strip && strip->activeInHierarchy();
    }
};

TEST_F(WorldBannerTest, BannerShowsWithTheTitleAndNeverOverAPlayedWorld) {
    EXPECT_TRUE(Seen());
    auto* ui = FindObjectOfType<ManageUI>();
    ASSERT_NE(ui, nullptr);
    ui->SetPanel("pnl_running");
    Step();
    EXPECT_FALSE(Seen());
    ui->SetPanel("pnl_inventory");
    Step();
    EXPECT_FALSE(Seen());
    ui->SetPanel("pnl_title");
    Step();
    EXPECT_TRUE(Seen());
    EXPECT_NE(GameObject::Find("btn_privacy"), nullptr);
}

}  // namespace
}  // namespace by
