/*
 * Answers ad calls without a network. Failures are posted through MainThread rather than delivered
 * inside the call, so callers see the same order as with a real service: the call returns first,
 * the event follows.
 */
#include "platform/ads/NullAdService.h"

#include "platform/core/MainThread.h"

namespace by {

namespace {
void PostEvent(const std::shared_ptr<AdUnit>& unit, AdEvent event) {
    // A weak reference, so a waiting event doesn't keep a dropped unit alive.
    std::weak_ptr<AdUnit> weak = unit;
    MainThread::Post([weak, event] {
        if (auto u = weak.lock()) u->Deliver(event);
    });
}
}  // namespace

void NullAdService::Initialize(std::function<void(bool ready)> done) {
    MainThread::Post([done] {
        if (done) done(false);
    });
}

void NullAdService::Load(const std::shared_ptr<AdUnit>& unit, const AdRequest&) {
    unit->state = AdUnit::State::Loading;
    PostEvent(unit, {AdEventKind::FailedToLoad, "no advertising service", {}});
}

void NullAdService::Show(const std::shared_ptr<AdUnit>& unit) {
    // Showing a banner is silently ignored.
    if (unit->format != AdFormat::Banner)
        PostEvent(unit, {AdEventKind::FailedToShow, "no advertising service", {}});
}

void NullAdService::Destroy(const std::shared_ptr<AdUnit>& unit) {
    unit->state = AdUnit::State::Destroyed;
    // Releases whatever the listener holds.
    unit->listener = nullptr;
}

}  // namespace by
