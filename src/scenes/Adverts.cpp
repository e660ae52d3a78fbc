/*
 * Builds the advert objects of a scene in code and wires them together. AddAdverts creates the
 * controllers, and AddBanner builds on it. The other two functions put buttons under a parent the
 * caller supplies, and the reward offer is returned so that the caller can set it up further.
 */
#include "scenes/Adverts.h"

#include "ads/GetRewardButton.h"
#include "ads/MyAdmobBanner.h"
#include "ads/MyAdmobInitialize.h"
#include "ads/MyAdmobInterstitial.h"
#include "ads/MyAdmobRewarded.h"
#include "ads/PrivacyOptionsBtn.h"
#include "platform/app/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace by {

namespace {
// "Opening the advert…" over the screen while a shown advert opens.
Template AdLoadingCanvas() {
    // Only describes the canvas: the function given here fills in the root object whenever a copy
    // is made from the template.
    return Template("Canvas ad loading", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>()->sortingOrder = 800;
        auto* scaler = root.AddComponent<CanvasScaler>();
        scaler->referenceResolution = Style::kReferenceResolution;
        scaler->matchWidthOrHeight = Style::kMatchWidthOrHeight;
        Image* scrim =
            UiBuilder::MakePanel(&root.transform(), "Scrim", Place::Fill(), Style::kScrim);
        UiBuilder::MakeText(&scrim->transform(), "Text", Place::At({0.5f, 0.5f}, {}, {600, 60}),
                            "Opening the advert…", Style::kFontTitle);
    });
}
}  // namespace

void AddAdverts(Scene& /*scene*/) {
    auto* init = GameObject::Create("Admob initialize")->AddComponent<MyAdmobInitialize>();
    init->admobIdsFile = Assets::ReadText("ads/admob_ids.json").value_or("");
    GameObject::Create("MyAdmobBanner")->AddComponent<MyAdmobBanner>();
    auto* interstitial =
        GameObject::Create("MyAdmobInterstitial")->AddComponent<MyAdmobInterstitial>();
    interstitial->canvasAdLoading = AdLoadingCanvas();
    // After one is seen, the next is on its way for the next scene change.
    interstitial->request_on_close = true;
    GameObject::Create("MyAdmobRewarded")->AddComponent<MyAdmobRewarded>()->canvasAdLoading =
        AdLoadingCanvas();
    // Added last, so the interstitial controller's object already exists by then.
    GameObject::Create("Load interstitial")->AddComponent<LoadInterstitial>();
}

void AddBanner(Scene& scene) {
    // The banner's controller has to be created before the component that asks for the banner. A
    // scene that calls AddBanner therefore needs no AddAdverts call of its own.
    AddAdverts(scene);
    GameObject::Create("Show banner")->AddComponent<ShowHideBanner>()->show = true;
}

void AddPrivacyButton(Transform* parent, const Place& place) {
    Button* b = UiBuilder::MakeButton(parent, "btn_privacy", place, "Privacy options", Icon::None,
                                      Style::kSecondary);
    b->gameObject().AddComponent<PrivacyOptionsBtn>();
}

GetRewardButton* AddRewardOffer(Transform* parent, const Place& place) {
    RectTransform* offer = UiBuilder::MakeElement(parent, "Reward offer", place);
    Transform* t = &offer->transform();
    // The offsets stack three rows with gaps of 12: the bar starts at 72 + 12 = 84 and the second
    // button at 84 + 14 + 12 = 110. A changed height has to be carried into the offsets below it.
    Button* video = UiBuilder::MakeButton(t, "btn_video", Place::At({0.5f, 1}, {0, 0}, {420, 72}),
                                          "Watch a video to go on", Icon::Play, Style::kSuccess);
    // The countdown: the bar's frame holds the bar, which shrinks from full to nothing.
    Image* frame = UiBuilder::MakePanel(t, "Countdown", Place::At({0.5f, 1}, {0, -84}, {420, 14}),
                                        Style::kTrack);
    Image* bar = UiBuilder::MakePanel(&frame->transform(), "Bar", Place::Fill(), Style::kAccent);
    Button* use =
        UiBuilder::MakeButton(t, "btn_use_reward", Place::At({0.5f, 1}, {0, -110}, {420, 72}),
                              "Continue the game", Icon::Play, Style::kPrimary);
    // Hidden from the start, so the offer opens with the video button alone.
    use->gameObject().SetActive(false);
    // Sits on the offer and not on one of its buttons, so switching either button off leaves this
    // component active.
    auto* offerBtn = offer->gameObject().AddComponent<GetRewardButton>();
    offerBtn->btnVideo = &video->gameObject();
    offerBtn->btnUseReward = &use->gameObject();
    offerBtn->rectTransformBar = bar->rectTransform();
    // The same words as the label the button was built with; change both together.
    offerBtn->textEnabled = "Watch a video to go on";
    offerBtn->textDisabled = "No video right now";
    // The listeners hold a plain pointer to the component. The buttons are children of the object
    // that carries it, so they go when it goes.
    video->onClick.AddListener([offerBtn] { offerBtn->UserChoseToSeeVideo(); });
    use->onClick.AddListener([offerBtn] { offerBtn->UseReward(); });
    return offerBtn;
}

}  // namespace by
