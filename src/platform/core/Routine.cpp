/*
 * Records what a suspended coroutine waits for and decides when it may go on. Each co_await passes
 * through an await_transform that stores the kind, the starting frame and the end of the wait in
 * the promise. Ready compares that record with the Time clocks; Resume does not check the wait
 * itself, so callers ask Ready first.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace by {

namespace {
// Waits are compared against a clock that accumulates float frame times; a tiny allowance
// keeps 5 frames of 0.02 s from falling just short of 0.1 s.
constexpr double kWaitSlack = 1e-6;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    kind = WaitKind::Seconds;
    waitFrame = Time::frameCount;
    resumeAt = Time::time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    kind = WaitKind::Realtime;
    waitFrame = Time::frameCount;
    resumeAt = Time::unscaledTime + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::Frame;
    waitFrame = Time::frameCount;
    resumeAt = static_cast<double>(Time::frameCount);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Until;
    waitFrame = Time::frameCount;
    until = std::move(w.condition);
    return {};
}

bool Routine::Ready() const {
    if (done()) return false;
    const promise_type& p = handle_.promise();
    // A wait of 0 seconds begun in frame 7 is held here until frame 8. A routine that has not
    // started has kind None and passes at once.
    if (p.kind != WaitKind::None && Time::frameCount <= p.waitFrame) return false;
    switch (p.kind) {
        case WaitKind::None:
            return true;
        case WaitKind::Frame:
            return static_cast<double>(Time::frameCount) > p.resumeAt;
        case WaitKind::Seconds:
            return Time::time + kWaitSlack >= p.resumeAt;
        case WaitKind::Realtime:
            return Time::unscaledTime + kWaitSlack >= p.resumeAt;
        case WaitKind::Until:
            // An empty condition counts as met, since calling an empty std::function would throw.
            return !p.until || p.until();
    }
    return true;
}

void Routine::Resume() {
    if (done()) return;
    // Cleared before resuming, because the next co_await stores its own kind during resume;
    // clearing afterwards would wipe out that new wait.
    handle_.promise().kind = WaitKind::None;
    handle_.resume();
    if (handle_.promise().error) {
        std::exception_ptr e = handle_.promise().error;
        handle_.promise().error = nullptr;
        std::rethrow_exception(e);
    }
}

}  // namespace by
