/*
 * Builds the test adverts' canvases and keeps them in step with their ad units. Each Make builds
 * the interface and returns before its callbacks are set; the desktop service then fills them in
 * to send events. The components hold their unit weakly and look at it every frame, so destroying
 * or dropping the unit is enough to remove the advert. The full-screen advert also keeps the time
 * that decides when it may be closed and when the reward is earned.
 */
#include "platform/ads/TestAdScreens.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace by {

namespace {
// Above the game's interface and its popups, as a network's own view would be.
constexpr int kAdvertOrder = 900;
constexpr Color kAdGround = Color::Hex(0xFFF4D6);
constexpr Color kAdInk = Color::Hex(0x3B2A00);
constexpr Color kBadge = Color::Hex(0xE0B000);

// The canvas's reference units for a length in screen pixels.
float ToCanvas(GameObject* canvas, float pixels) {
    // At a scale factor of 2, 100 pixels are 50 units. A scale that isn't positive leaves the
    // length as it is, which avoids dividing by zero.
    float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    return scale > 0 ? pixels / scale : pixels;
}

void Badge(Transform* parent, Vector2 anchor, Vector2 position, float fontSize) {
    // The box grows with the text: a font size of 22 gives 176 by 37.4 units.
    Vector2 size{fontSize * 8.0f, fontSize * 1.7f};
    Image* badge =
        UiBuilder::MakePanel(parent, "Test badge", Place::At(anchor, position, size), kBadge);
    Text* label = UiBuilder::MakeText(&badge->transform(), "Text", Place::Fill(), "TEST ADVERT",
                                      fontSize, TextAnchor::MiddleCenter, kAdInk);
    label->fontStyle = FontStyle::Bold;
    label->wrap = false;
}
}  // namespace

GameObject* TestBannerStrip::Make(const std::shared_ptr<AdUnit>& u, float pixelScale) {
    GameObject* canvas = UiBuilder::MakeCanvas("Test banner", kAdvertOrder);
    DontDestroyOnLoad(canvas);
    auto* self = canvas->AddComponent<TestBannerStrip>();
    self->unit = u;
    // The unit's size is density-independent, so it becomes device pixels first and canvas units
    // second: 320 wide at a pixel scale of 2 and a canvas scale of 1.6 is 640 pixels, then 400
    // units.
    float w = ToCanvas(canvas, static_cast<float>(u->size.width) * pixelScale);
    float h = ToCanvas(canvas, static_cast<float>(u->size.height) * pixelScale);
    float y = u->position == AdPosition::Bottom ? 0.0f : 1.0f;
    Image* strip = UiBuilder::MakePanel(&canvas->transform(), "Banner",
                                        Place::At({0.5f, y}, {0, 0}, {w, h}), kAdGround);
    self->strip = &strip->gameObject();
    // clicked is read at the moment of the tap, so it can be set after Make returns.
    strip->gameObject().AddComponent<Button>()->onClick.AddListener([self] {
        if (self->clicked) self->clicked();
    });
    // A height of 50 gives a font of 16; a height of 100 would give 32 and is held at 26.
    float font = std::clamp(h * 0.32f, 12.0f, 26.0f);
    Badge(&strip->transform(), {0, 0.5f}, {font * 0.5f, 0}, font * 0.7f);
    // The badge takes 0.7 * 8 = 5.6 font sizes plus its offset of 0.5, which fits in the 7 kept
    // free here.
    UiBuilder::MakeText(&strip->transform(), "Text", Place::Fill(font * 7.0f, 0, font, 0),
                        "Test banner: Blockyard adverts appear here  (" + u->unitId + ")", font,
                        TextAnchor::MiddleCenter, kAdInk);
    // Hidden until LateUpdate finds the unit both loaded and asked to be visible.
    self->strip->SetActive(false);
    return canvas;
}

void TestBannerStrip::LateUpdate() {
    auto u = unit.lock();
    if (!u || u->state == AdUnit::State::Destroyed) {
        Destroy(&gameObject());
        return;
    }
    // A reload through the desktop service sets the state to Loading, so the strip hides until the
    // new advert has loaded.
    bool seen = u->visible && u->state == AdUnit::State::Loaded;
    // Only the child strip is switched; the canvas that carries this component stays active.
    if (strip->activeSelf() != seen) strip->SetActive(seen);
}

TestFullScreenAd* TestFullScreenAd::Make(const std::shared_ptr<AdUnit>& u) {
    bool rewarded = u->format == AdFormat::Rewarded;
    // Ten above the banners, so a full-screen advert covers them.
    GameObject* canvas = UiBuilder::MakeCanvas(
        rewarded ? "Test rewarded advert" : "Test interstitial advert", kAdvertOrder + 10);
    DontDestroyOnLoad(canvas);
    auto* self = canvas->AddComponent<TestFullScreenAd>();
    self->unit = u;
    Transform* root = &canvas->transform();
    // The whole screen takes the pointer, so nothing of the game is pressed through it.
    UiBuilder::MakePanel(root, "Ground", Place::Fill(), Color::Hex(0x14110A));
    Image* card = UiBuilder::MakePanel(root, "Card", Place::Fill(80, 90, 80, 90), kAdGround);
    Transform* c = &card->transform();
    Badge(c, {0, 1}, {24, -24}, 22);
    UiBuilder::MakeText(c, "Title", Place::At({0.5f, 0.62f}, {}, {900, 90}),
                        rewarded ? "Rewarded test video" : "Interstitial test advert",
                        Style::kFontTitle * 1.3f, TextAnchor::MiddleCenter, kAdInk)
        ->fontStyle = FontStyle::Bold;
    UiBuilder::MakeText(
        c, "Unit", Place::At({0.5f, 0.5f}, {}, {900, 60}),
        "This is a test advert of the desktop build; no real advert is shown.\nUnit " + u->unitId,
        Style::kFontSmall, TextAnchor::MiddleCenter, kAdInk);
    self->status = UiBuilder::MakeText(c, "Status", Place::At({0.5f, 0.36f}, {}, {900, 44}), "",
                                       Style::kFontBody, TextAnchor::MiddleCenter, kAdInk);
    if (rewarded) {
        // progress and skipButton exist only for rewarded adverts and stay null otherwise.
        self->progress = UiBuilder::MakeProgressBar(
            c, "Progress", Place::At({0.5f, 0.26f}, {}, {700, 24}), 0.0f, Color::Hex(0xE0B000));
        self->skipButton = UiBuilder::MakeButton(c, "Skip", Place::At({0, 0}, {24, 24}, {300, 72}),
                                                 "Skip (no reward)", Icon::None, Style::kSecondary);
        self->skipButton->onClick.AddListener([self] { self->Skip(); });
    } else {
        Button* more =
            UiBuilder::MakeButton(c, "Learn more", Place::At({0.5f, 0}, {0, 24}, {260, 72}),
                                  "Learn more", Icon::None, Style::kPrimary);
        more->onClick.AddListener([self] { self->LearnMore(); });
    }
    self->closeButton = UiBuilder::MakeButton(c, "Close", Place::At({1, 1}, {-24, -24}, {72, 72}),
                                              "", Icon::Close, Style::kSecondary);
    self->closeButton->onClick.AddListener([self] { self->Close(); });
    self->closeButton->gameObject().SetActive(false);
    // Sets the first status text and the close button's state right away, before the advert is
    // first updated by the engine.
    self->Update();
    return self;
}

// A rewarded advert can be closed once its video is complete, an interstitial once 5 seconds have
// passed.
bool TestFullScreenAd::closable() const {
    if (unit.lock() && unit.lock()->format == AdFormat::Rewarded) return completed;
    return elapsed >= kInterstitialCountdown;
}

void TestFullScreenAd::Update() {
    auto u = unit.lock();
    if (!u || u->state == AdUnit::State::Destroyed) {
        // The advert goes without calling finish, so no Closed event is sent for a unit that was
        // destroyed.
        finished_ = true;
        Destroy(&gameObject());
        return;
    }
    // Unscaled time, so the countdown also runs while the game's time scale is zero.
    elapsed += Time::unscaledDeltaTime;
    if (u->format == AdFormat::Rewarded) {
        float t = std::min(elapsed / kRewardedLength, 1.0f);
        progress->fillAmount = t;
        if (t >= 1.0f && !completed) {
            // Set before earned is called and never reset, so the reward is given once.
            completed = true;
            if (earned) earned();
        }
        // Rounded up, so 2.5 seconds in, with 5.5 left, it reads 6, and it stays at 1 until the
        // time is up.
        int left = static_cast<int>(std::ceil(kRewardedLength - elapsed));
        status->text = completed ? "Reward earned. Close the advert to go on."
                                 : "Reward in " + std::to_string(std::max(left, 0)) + " s";
        if (skipButton) skipButton->gameObject().SetActive(!completed);
    } else {
        int left = static_cast<int>(std::ceil(kInterstitialCountdown - elapsed));
        status->text =
            closable() ? ""
                       : "You can close this advert in " + std::to_string(std::max(left, 0)) + " s";
    }
    closeButton->gameObject().SetActive(closable());
}

void TestFullScreenAd::Close() {
    if (closable()) Finish();
}

// Ends the advert without asking closable. No reward follows, since earned is called only from
// Update.
void TestFullScreenAd::Skip() {
    Finish();
}

void TestFullScreenAd::LearnMore() {
    if (clicked && !finished_) clicked();
}

void TestFullScreenAd::Finish() {
    if (finished_) return;
    // Set before finish is called, so a second press or a call back into this advert can't report
    // the end twice.
    finished_ = true;
    if (finish) finish();
    Destroy(&gameObject());
}

}  // namespace by
