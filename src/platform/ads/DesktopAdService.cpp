#include "platform/ads/DesktopAdService.h"

#include "platform/ads/TestAdScreens.h"
#include "platform/app/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/ObjectHandle.h"

namespace by {

namespace {
const char* FillName(AdFill::Mode m) {
    switch (m) {
        case AdFill::Mode::Always:
            return "always";
        case AdFill::Mode::Never:
            return "never";
        case AdFill::Mode::Fail:
            return "fail";
        case AdFill::Mode::Random:
            return "random";
    }
    return "?";
}
}  // namespace

DesktopAdService::DesktopAdService(AdFill fill)
    : fill_(std::move(fill)), fillRng_(fill_.seed), delayRng_(fill_.seed + 1) {}

DesktopAdService::~DesktopAdService() = default;

void DesktopAdService::SetFill(const AdFill& fill) {
    fill_ = fill;
    fillRng_.seed(fill_.seed);
}

void DesktopAdService::SetLoadDelay(double minSeconds, double maxSeconds) {
    minDelay_ = minSeconds;
    maxDelay_ = std::max(minSeconds, maxSeconds);
}

double DesktopAdService::NextDelay() {
    if (maxDelay_ <= minDelay_) return minDelay_;
    return std::uniform_real_distribution<double>(minDelay_, maxDelay_)(delayRng_);
}

void DesktopAdService::Send(const std::weak_ptr<AdUnit>& unit, AdEvent event, double delay) {
    worker_.After(delay, [unit, event] {
        // On the worker: only the weak reference travels on; the unit is looked at on the
        // main thread, where it may have gone meanwhile.
        MainThread::Post([unit, event] {
            if (auto u = unit.lock()) u->Deliver(event);
        });
    });
}

void DesktopAdService::Initialize(std::function<void(bool ready)> done) {
    Debug::Log(std::string("ad sdk: starting the desktop test network, fill ") +
               FillName(fill_.mode));
    worker_.After(0.2, [done] {
        MainThread::Post([done] {
            if (done) done(true);
        });
    });
}

void DesktopAdService::Load(const std::shared_ptr<AdUnit>& unit, const AdRequest&) {
    if (unit->state != AdUnit::State::Showing) unit->state = AdUnit::State::Loading;
    std::optional<std::string> failure = fill_.Decide(fillRng_);
    AdEvent e;
    if (failure) {
        e.kind = AdEventKind::FailedToLoad;
        e.message = *failure;
    }
    Send(unit, e, NextDelay());
}

TestFullScreenAd* DesktopAdService::screen() const {
    return screenHandle_ && screenHandle_->alive() ? screen_ : nullptr;
}

void DesktopAdService::Show(const std::shared_ptr<AdUnit>& unit) {
    if (unit->format == AdFormat::Banner) {
        if (!unit->loaded()) return;  // seen once it loads
        // One strip per banner; it follows the unit's visible flag.
        for (GameObject* go : Engine::Instance().persistentScene().objects()) {
            auto* s = go->GetComponent<TestBannerStrip>();
            if (s && s->unit.lock() == unit) return;
        }
        auto* strip = TestBannerStrip::Make(unit, pixelScale())->GetComponent<TestBannerStrip>();
        std::weak_ptr<AdUnit> weak = unit;
        strip->clicked = [this, weak] {
            Debug::Log("ad sdk: test advert clicked; a test advert opens no page");
            // As a phone's banner: its advert opens over the game, the user leaves for the
            // advertiser and comes back.
            Send(weak, {AdEventKind::Opening, "", {}});
            Send(weak, {AdEventKind::LeavingApplication, "", {}});
            Send(weak, {AdEventKind::Closed, "", {}});
        };
        return;
    }
    if (!unit->loaded()) {
        Send(unit, {AdEventKind::FailedToShow, "The ad is not ready.", {}});
        return;
    }
    if (screen()) {
        Send(unit, {AdEventKind::FailedToShow, "Another advert is on screen.", {}});
        return;
    }
    unit->state = AdUnit::State::Showing;
    Debug::Log(std::string("ad sdk: showing test ") + AdFormatName(unit->format) + " #" +
               std::to_string(unit->serial));
    TestFullScreenAd* s = TestFullScreenAd::Make(unit);
    screen_ = s;
    screenHandle_ = std::make_unique<ObjectHandle>(s);
    std::weak_ptr<AdUnit> weak = unit;
    s->earned = [this, weak] { Send(weak, {AdEventKind::EarnedReward, "", {"continue", 1.0}}); };
    s->finish = [this, weak] { Send(weak, {AdEventKind::Closed, "", {}}); };
    s->clicked = [this, weak] {
        Debug::Log("ad sdk: test advert clicked; a test advert opens no page");
        Send(weak, {AdEventKind::LeavingApplication, "", {}});
    };
    Send(unit, {AdEventKind::Opening, "", {}});
}

void DesktopAdService::Hide(const std::shared_ptr<AdUnit>&) {
    // The strip follows the unit's visible flag at the end of this frame.
}

void DesktopAdService::Destroy(const std::shared_ptr<AdUnit>&) {
    // The unit's drawn advert sees it destroyed and goes at the end of this frame; nothing
    // sent to it afterwards is delivered.
}

}  // namespace by
