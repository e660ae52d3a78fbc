/*
 * Draws the consent form, the adverts and the reward offer with the game's own scenes, and judges
 * them by pixels read back from the frame. SetUp opens the screen, adds an ad service without load
 * delay, registers the desktop consent library and reads the advert ids, which have to be there
 * before a scene with adverts loads. The tests then load scenes by name, call Settle until the
 * service has caught up, and sample points found from the layout.
 */
#include <gtest/gtest.h>

#include "ads/MyAdmobInitialize.h"
#include "ads/MyAdmobInterstitial.h"
#include "ads/MyAdmobRewarded.h"
#include "ads/MyConsent.h"
#include "ads/ShowInterstitial.h"
#include "platform/ads/DesktopAdService.h"
#include "platform/ads/TestAdScreens.h"
#include "platform/app/Assets.h"
#include "platform/app/CommandLine.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/Adverts.h"
#include "scenes/Scenes.h"
#include "tests/support/ScreenTest.h"

namespace by {
namespace {

// The ground colour looked for on banners and interstitials: a sample near it counts as advert,
// one far from it as game.
constexpr Color kAdGround = Color::Hex(0xFFF4D6);

// Allows 0.06 a channel, about 15 steps of 255, for small differences in drawing. Alpha is not
// compared.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f &&
           std::abs(a.b - b.b) < 0.06f;
}

// The adverts and the consent form as a player sees them, in a window of 1280 x 720.
class AdvertScreensTest : public test::ScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure inside OpenScreen would otherwise end just that function, and SetUp
        // would go on without a screen.
        ASSERT_NO_FATAL_FAILURE(OpenScreen("adverts", 1280, 720, true));
        auto service = std::make_unique<DesktopAdService>();
        service->SetLoadDelay(0, 0);
        // The plain pointer has to be taken before the move, which hands ownership to the engine;
        // it is valid as long as the engine keeps the subsystem.
        ads = service.get();
        engine->AddSubsystem(std::move(service));
        DesktopConsentLibrary::Register({});
        CommandLine::SetCurrent(CommandLine());
        RegisterScenes();
        MyAdmobInitialize::myAdmobIds =
            MyAdmobIds::Parse(Assets::ReadText("ads/admob_ids.json").value_or(""));
        ASSERT_TRUE(MyAdmobInitialize::myAdmobIds);
    }
    // Waits before stepping, so the frame can take up what the service has just finished. Several
    // rounds are run because one event can start further work, as a finished load does when the
    // advert is then shown.
    void Settle(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            ads->WaitIdle();
            Step();
        }
    }
    Color At(Vector2 p) { return Pixel(render->renderer().ReadFrame(), p); }
    // Uses EXPECT_NE because a fatal assertion cannot stand in a function that returns a value. A
    // missing object is reported by name and gives the origin, so the test goes on without a null
    // access.
    Vector2 CentreOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<RectTransform>()->screenRect().center() : Vector2{};
    }
    DesktopAdService* ads = nullptr;
};

TEST_F(AdvertScreensTest, ConsentFormOverTheFirstScene) {
    engine->LoadSceneNow("consent");
    Settle();
    ASSERT_NE(GameObject::Find("Consent form"), nullptr);
    // Sampled 200 units left of the centre to hit the button's ground and miss the caption in the
    // middle.
    EXPECT_TRUE(Near(At(CentreOf("Accept") + Vector2{-200, 0}), Style::kPrimary));
    Shot("consent_form");
}

TEST_F(AdvertScreensTest, BannerAlongTheBottomOfTheTitle) {
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    engine->LoadSceneNow("game");
    Settle();
    ASSERT_TRUE(GameObject::Find("Banner") && GameObject::Find("Banner")->activeInHierarchy());
    // A strip across the whole width at the bottom, and the title's sky above it.
    for (float x : {20.0f, 640.0f, 1260.0f}) EXPECT_TRUE(Near(At({x, 3}), kAdGround)) << x;
    EXPECT_FALSE(Near(At({640, 200}), kAdGround));
    Shot("banner");
}

TEST_F(AdvertScreensTest, InterstitialBetweenTwoScenesWithItsCloseButtonAfterTheCountdown) {
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    engine->LoadSceneNow("game");
    Settle();
    ASSERT_NE(MyAdmobInterstitial::instance, nullptr);
    // The controller arrives with the "game" scene and keeps its loaded advert through the change
    // to "interstitial".
    ASSERT_TRUE(MyAdmobInterstitial::instance->interstitial->IsLoaded());
    ShowInterstitial::scene_to_load_after = "game";
    engine->LoadSceneNow("interstitial");
    Settle();
    TestFullScreenAd* screen = ads->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Near(At({640, 360}), kAdGround));
    EXPECT_FALSE(screen->closeButton->gameObject().activeSelf());
    Shot("interstitial_countdown");
    // 5.5 s in steps of a tenth, enough to outlast the countdown that keeps the close button
    // hidden.
    for (int i = 0; i < 55; ++i) Step(1, 0.1f);
    ASSERT_TRUE(screen->closeButton->gameObject().activeSelf());
    Shot("interstitial");
}

TEST_F(AdvertScreensTest, RewardedOfferAndItsVideo) {
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    engine->LoadSceneNow("game");
    Settle();
    ASSERT_TRUE(MyAdmobRewarded::instance && MyAdmobRewarded::instance->isReady());
    // The offer as a lost game shows it, on a panel of its own.
    GameObject* canvas = UiBuilder::MakeCanvas("Game over", 100);
    Image* panel =
        UiBuilder::MakePopup(&canvas->transform(), "pnl_gameover", {560, 380}, "Game over");
    AddRewardOffer(&panel->transform(), Place::Fill(40, 30, 40, 110));
    Step(20);
    // Left of the centre again, clear of the caption. The offer can time out and take this button
    // away, so the sample is taken after a third of a second.
    EXPECT_TRUE(Near(At(CentreOf("btn_video") + Vector2{-150, 0}), Style::kSuccess));
    Shot("reward_offer");
    GameObject::Find("btn_video")->GetComponent<Button>()->onClick.Invoke();
    Settle();
    ASSERT_NE(ads->screen(), nullptr);
    // Three seconds into the video, so the picture shows it under way.
    for (int i = 0; i < 30; ++i) Step(1, 0.1f);
    Shot("rewarded_video");
}

}  // namespace
}  // namespace by
