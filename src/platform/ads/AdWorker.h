#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace by {

// The advertising network's own thread: jobs run there once their delay (real seconds) is
// over, in order of due time, and jobs due at once in order of scheduling. Jobs must not touch
// scene objects; they hand their results to the main thread.
class AdWorker {
  public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    void After(double seconds, std::function<void()> job);
    // Blocks until every job scheduled so far has run (tests, shutting down).
    void WaitIdle();

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> run;
        bool operator>(const Job& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Job, std::vector<Job>, std::greater<Job>> jobs_;
    uint64_t nextOrder_ = 0;
    bool running_ = false;  // a job is running now
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace by
