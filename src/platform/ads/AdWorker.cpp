/*
 * Runs scheduled jobs one at a time on a single thread. After queues a job under the mutex and
 * wakes Loop, which sleeps until the earliest job is due and runs it unlocked. The destructor sets
 * stop_ and joins, so jobs still queued are dropped.
 */
#include "platform/ads/AdWorker.h"

namespace by {

// thread_ is declared last, so the mutex, queue and flags exist before Loop uses them.
AdWorker::AdWorker() : thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::After(double seconds, std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds > 0 ? seconds : 0));
        jobs_.push(Job{due, nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void AdWorker::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return (jobs_.empty() && !running_) || stop_; });
}

void AdWorker::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            continue;
        }
        auto due = jobs_.top().due;
        if (Clock::now() < due) {
            // A new job ends this wait early, and the loop then looks again at which job is first.
            wake_.wait_until(lock, due);
            continue;
        }
        Job job = jobs_.top();
        jobs_.pop();
        // Keeps WaitIdle blocked while the queue is empty but the last job still runs.
        running_ = true;
        // Unlocked, so a job may itself call After.
        lock.unlock();
        job.run();
        job.run = nullptr;  // what the job holds goes on this thread, outside the lock
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace by
