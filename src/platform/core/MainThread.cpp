/*
 * Carries callables from any thread to the main thread through one process-wide queue. Posting
 * appends under the queue's mutex; RunPending swaps the whole vector out under the same mutex and
 * runs it unlocked, so a running call may post again without deadlock. The queue also records
 * which thread counts as main, and the reset hook clears both the calls and that record.
 */
#include "platform/core/MainThread.h"

#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"

namespace by {

namespace {

struct Pending {
    std::optional<ObjectHandle> target;
    MainThread::Call call;
};

struct Queue {
    std::mutex mutex;
    std::vector<Pending> calls;
    std::optional<std::thread::id> main;
};

Queue& Q() {
    static Queue q;
    return q;
}

void Push(Pending p) {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.calls.push_back(std::move(p));
}

// Calls of a run that ended are not carried into the next one.
const RunStateReset kReset{"MainThread", [] {
                               Queue& q = Q();
                               // Outlives the locked block, so the dropped callables are destroyed
                               // after the unlock; a captured object whose destructor posts would
                               // otherwise lock the mutex twice.
                               std::vector<Pending> dropped;
                               {
                                   std::lock_guard<std::mutex> lock(q.mutex);
                                   dropped.swap(q.calls);
                                   q.main.reset();
                               }
                           }};

}  // namespace

void MainThread::Post(Call call) {
    if (call) Push({std::nullopt, std::move(call)});
}

void MainThread::Post(ObjectHandle target, Call call) {
    if (call) Push({std::move(target), std::move(call)});
}

size_t MainThread::RunPending() {
    if (!IsMainThread()) throw std::logic_error("MainThread::RunPending off the main thread");
    std::vector<Pending> batch;
    {
        Queue& q = Q();
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.calls);
    }
    size_t ran = 0;
    for (Pending& p : batch) {
        // Checked right before each call, so an object destroyed by an earlier call of this batch
        // already drops its later ones.
        if (p.target && !p.target->alive()) continue;
        ++ran;
        try {
            p.call();
        } catch (const std::exception& ex) {
            Debug::Log(std::string("exception in main-thread call: ") + ex.what());
        }
    }
    return ran;
}

size_t MainThread::pendingCount() {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.calls.size();
}

// Takes the non-recursive mutex itself, so code that holds the lock must not call it.
bool MainThread::IsMainThread() {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.main || *q.main == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread() {
    Queue& q = Q();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.main = std::this_thread::get_id();
}

}  // namespace by
