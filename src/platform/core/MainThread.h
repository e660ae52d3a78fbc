#pragma once
#include <cstddef>
#include <functional>

#include "platform/core/ObjectHandle.h"

namespace by {

// Hands work from other threads (an advert SDK's callbacks, loaders) to the main thread.
// Any thread may post; the engine runs what was posted once a frame, right after input is
// applied and before the fixed steps, in the order of posting. A call posted while the calls
// run waits for the next frame, so a call that posts itself cannot hold the frame up.
class MainThread {
  public:
    using Call = std::function<void()>;

    // Queues a call for the next run. Thread-safe; nothing posted is lost.
    static void Post(Call call);
    // The same, dropped unheard if the target is gone or being destroyed when its turn comes
    // (an empty handle drops it too). Make the handle on the main thread, before handing it
    // to the other thread.
    static void Post(ObjectHandle target, Call call);

    // Runs the calls posted before this call began and returns how many ran (dropped ones
    // do not count; one that threw does, and the log names what it threw). Main thread only: the
    // engine's frame calls it; elsewhere it throws.
    static size_t RunPending();
    static size_t pendingCount();

    // The main thread is the one that made the engine; before any engine, every thread is.
    static bool IsMainThread();
    static void BindToCurrentThread();
};

}  // namespace by
