/*
 * Runs the offer by polling: each frame the countdown shrinks the bar and, once spent, hides the
 * video button, while the button's look follows whether an advert is loaded and no reward is
 * waiting. The flag in MyReward links the steps: it is set when a reward is granted, brings up the
 * use button on a later update, and is cleared when the reward is spent.
 */
#include "ads/GetRewardButton.h"

#include "ads/MyAdmobRewarded.h"
#include "ads/MyReward.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace by {

namespace {
GameObject* BarFrame(RectTransform* bar) {
    Transform* parent = bar ? bar->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}
}  // namespace

void GetRewardButton::Start() {
    if (btnVideo) {
        button = btnVideo->GetComponent<Button>();
        auto children = btnVideo->transform().children();
        if (!children.empty()) tx = children.front()->gameObject().GetComponent<Text>();
    }
    timer = time;
}

void GetRewardButton::Update() {
    if (rectTransformBar) {
        if (timer > 0) {
            timer -= Time::deltaTime;
            // The anchor falls from 1 to 0: with time 3 and timer 1.5 the bar is half full. The
            // clamp covers the last step, which can take timer below zero.
            rectTransformBar->SetAnchorMax({std::max(timer, 0.0f) / time, 1.0f});
        } else if (btnVideo && btnVideo->activeSelf()) {
            btnVideo->SetActive(false);
            if (GameObject* frame = BarFrame(rectTransformBar)) frame->SetActive(false);
        }
    }
    auto look = [this](bool on, const std::string* label) {
        if (button) button->interactable = on;
        if (tx) {
            tx->color = on ? colEnabled : colDisabled;
            if (label) tx->text = *label;
        }
    };
    if (Application::isEditor()) {
        look(true, nullptr);
    } else if (MyAdmobRewarded* rewarded = MyAdmobRewarded::instance) {
        if (!rewarded->isReady() || MyReward::myReward) {
            look(false, &textDisabled);
        } else {
            look(true, &textEnabled);
        }
    } else {
        // With no rewarded controller the buttons keep their last look.
        return;
    }
    if (btnUseReward) btnUseReward->SetActive(MyReward::myReward);
}

void GetRewardButton::UserChoseToSeeVideo() {
    if (GameObject* frame = BarFrame(rectTransformBar)) frame->SetActive(false);
    if (Application::isEditor()) {
        MyReward::myReward = true;
        MyReward::amount = 1.0;
        return;
    }
    // The reward counts only while this offer's level is still there.
    if (MyAdmobRewarded::instance) MyAdmobRewarded::instance->Show(ObjectHandle(&gameObject()));
}

void GetRewardButton::UseReward() {
    // Cleared before the message, so the reward is spent even when no Exec object is found.
    MyReward::myReward = false;
    if (GameObject* exec = GameObject::FindWithTag("Exec")) exec->SendMessage("OnReward");
}

}  // namespace by
