/*
 * Checks the queue that brings calls from other threads to the main thread. Workers or the test
 * itself hand a function to MainThread::Post, with or without an ObjectHandle, and a later Step on
 * the test's thread runs what is pending, after input and before the fixed steps. A call bound to
 * a handle runs only if its target still lives at that moment. The posted functions refer to
 * locals of the test, so threads are joined and the queue is run or reset before those locals go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using MainThreadTest = test::EngineTest;

TEST_F(MainThreadTest, CallsFromManyThreadsAllRunOnTheMainThreadInEachPostersOrder) {
    constexpr int kProducers = 6;
    constexpr int kCallsEach = 3000;
    const std::thread::id main = std::this_thread::get_id();
    // Written only by the calls, so only on the main thread.
    std::vector<std::vector<int>> seen(kProducers);
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        // The index p is copied because the loop variable moves on while the thread runs; what is
        // taken by reference lives until after the join.
        producers.emplace_back([&, p] {
            for (int i = 0; i < kCallsEach; ++i) {
                MainThread::Post([&, p, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[p].push_back(i);
                });
                if (i % 500 == 0) std::this_thread::yield();
            }
            ++finished;
        });
    }
    // Frames run while the producers post, so calls land before, during and after each run.
    int frames = 0;
    // The order of the two checks matters. A producer raises finished after its last Post, so once
    // it reads 6 nothing more can arrive and a count of zero is final. Reading the count first
    // could miss calls posted in between.
    while (finished < kProducers || MainThread::pendingCount() > 0) {
        Step();
        ++frames;
    }
    for (std::thread& t : producers) t.join();
    Step();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(offMain, 0);
    for (int p = 0; p < kProducers; ++p) {
        SCOPED_TRACE(p);
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kCallsEach));
        // Calls of different producers may mix in any way, so order is checked within each
        // producer's own list: 0, 1, 2 and so on without a gap.
        for (int i = 0; i < kCallsEach; ++i) ASSERT_EQ(seen[p][i], i);
    }
}

TEST_F(MainThreadTest, CallsRunAfterInputIsAppliedAndBeforeTheFixedSteps) {
    struct Probe : Component {
        std::vector<std::string>* log = nullptr;
        void FixedUpdate() override { log->push_back("FixedUpdate"); }
        void Update() override { log->push_back("Update"); }
    };
    std::vector<std::string> log;
    GameObject::Create("probe")->AddComponent<Probe>()->log = &log;
    Step();
    log.clear();
    Input::InjectKey(KeyCode::Space, true);
    // The key is asked for inside the call, so "key down" is logged only if the injected input was
    // applied earlier in the same frame.
    MainThread::Post(
        [&] { log.push_back(Input::GetKeyDown(KeyCode::Space) ? "call, key down" : "call"); });
    Step(1, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"call, key down", "FixedUpdate", "Update"}));
}

TEST_F(MainThreadTest, ACallPostedByARunningCallWaitsForTheNextFrame) {
    std::vector<std::string> log;
    MainThread::Post([&] {
        log.push_back("first");
        MainThread::Post([&] { log.push_back("posted by first"); });
    });
    MainThread::Post([&] { log.push_back("second"); });
    // Runs the calls that were waiting when the run began, so a call that posts another cannot
    // keep a frame from ending.
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(MainThread::pendingCount(), 1u);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "posted by first"}));
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}

struct Marker : Component {};

// What happens to a target after its handle was made and before the call is posted for it.
struct TargetCase {
    // Also used as the name of the test instance, so it must be unique and made of letters and
    // digits.
    const char* what;
    bool bindComponent;  // else the object
    void (*before)(GameObject* object, Marker* component);
    bool runs;
};

class BoundCallTest : public test::EngineTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BoundCallTest, RunsOnlyWhileItsTargetLives) {
    const TargetCase& c = GetParam();
    GameObject* object = GameObject::Create("target");
    Marker* component = object->AddComponent<Marker>();
    Step();
    // Made on this thread because making a handle on another one throws; the worker only carries a
    // copy.
    ObjectHandle target = c.bindComponent ? ObjectHandle(component) : ObjectHandle(object);
    c.before(object, component);
    bool ran = false;
    // The handle travels through a worker thread, as an SDK's callback would carry it.
    std::thread worker([&ran, target] { MainThread::Post(target, [&ran] { ran = true; }); });
    // Joined before the frame, so the call is surely queued by then, and if it does not run it was
    // dropped rather than late.
    worker.join();
    Step();
    EXPECT_EQ(ran, c.runs);
    Step(2);  // a dropped call stays dropped
    EXPECT_EQ(ran, c.runs);
}

// A target counts as gone from the Destroy call on, not only once it is freed, while an inactive
// one still counts as living. A handle to a component also dies with its object, but not with
// another component of that object.
INSTANTIATE_TEST_SUITE_P(
    Targets, BoundCallTest,
    ::testing::Values(
        TargetCase{"LiveObject", false, [](GameObject*, Marker*) {}, true},
        TargetCase{"LiveComponent", true, [](GameObject*, Marker*) {}, true},
        TargetCase{"InactiveObjectStillThere", false,
                   [](GameObject* o, Marker*) { o->SetActive(false); }, true},
        TargetCase{"ObjectDestroyedAtOnce", false,
                   [](GameObject* o, Marker*) { DestroyImmediate(o); }, false},
        TargetCase{"ObjectGoneAtTheEndOfAFrame", false,
                   [](GameObject* o, Marker*) {
                       Destroy(o);
                       Engine::Instance().Step(1.0f / 60);  // freed before the call's frame
                   },
                   false},
        TargetCase{"ObjectQueuedForDestruction", false, [](GameObject* o, Marker*) { Destroy(o); },
                   false},
        TargetCase{"ComponentDestroyed", true, [](GameObject*, Marker* m) { DestroyImmediate(m); },
                   false},
        TargetCase{"ComponentsObjectQueuedForDestruction", true,
                   [](GameObject* o, Marker*) { Destroy(o); }, false},
        TargetCase{"ComponentsObjectDestroyed", true,
                   [](GameObject* o, Marker*) { DestroyImmediate(o); }, false},
        TargetCase{"OtherComponentOfTheObjectDestroyed", true,
                   [](GameObject* o, Marker*) { DestroyImmediate(o->AddComponent<Marker>()); },
                   true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(MainThreadTest, AnEarlierCallThatDestroysTheTargetDropsTheLaterOnesOfThatFrame) {
    GameObject* object = GameObject::Create("target");
    Step();
    ObjectHandle target(object);
    std::vector<std::string> log;
    MainThread::Post(target, [&log, object] {
        log.push_back("destroys");
        DestroyImmediate(object);
    });
    // Its target is alive when this is queued. It is dropped because the target is checked as each
    // call comes up, not once for the whole frame.
    MainThread::Post(target, [&log] { log.push_back("too late"); });
    MainThread::Post([&log] { log.push_back("unbound"); });
    // An empty handle has no living target, so this is dropped, unlike the call posted without a
    // handle.
    MainThread::Post(ObjectHandle(), [&log] { log.push_back("empty handle"); });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"destroys", "unbound"}));
}

TEST_F(MainThreadTest, ManyThreadsPostForObjectsOfWhichHalfAreDestroyed) {
    constexpr int kObjects = 40;
    constexpr int kCallsEach = 200;
    std::vector<ObjectHandle> handles;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(GameObject::Create("target"));
        handles.emplace_back(objects.back());
    }
    Step();
    std::vector<int> runs(kObjects, 0);
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int n = 0; n < kCallsEach; ++n) {
                // The four workers cover 0 to 799 between them, and each goes round the 40 objects
                // five times.
                int i = (w * kCallsEach + n) % kObjects;
                MainThread::Post(handles[i], [&runs, i] { ++runs[i]; });
            }
        });
    }
    // The odd ones go while the workers post.
    for (int i = 1; i < kObjects; i += 2) Destroy(objects[i]);
    for (std::thread& t : workers) t.join();
    Step(2);
    // 800 calls over 40 objects, 20 each: those for the even objects all ran.
    for (int i = 0; i < kObjects; ++i)
        EXPECT_EQ(runs[i], i % 2 == 1 ? 0 : 4 * kCallsEach / kObjects) << "object " << i;
}

TEST_F(MainThreadTest, AThrowingCallIsLoggedAndTheRestRun) {
    bool after = false;
    MainThread::Post([] { throw std::runtime_error("advert failed"); });
    MainThread::Post([&] { after = true; });
    Step();
    EXPECT_TRUE(after);
    EXPECT_TRUE(Debug::Contains("exception in main-thread call: advert failed"));
}

TEST_F(MainThreadTest, OtherThreadsMayNotRunTheCallsOrMakeHandles) {
    GameObject* object = GameObject::Create("target");
    // The exceptions are caught inside the thread, since one that leaves a thread's function ends
    // the process. The flags carry the results out and are read after the join.
    bool runThrew = false, handleThrew = false, isMain = true;
    std::thread other([&] {
        isMain = MainThread::IsMainThread();
        try {
            MainThread::RunPending();
        } catch (const std::logic_error&) {
            runThrew = true;
        }
        try {
            ObjectHandle h(object);
        } catch (const std::logic_error&) {
            handleThrew = true;
        }
    });
    other.join();
    EXPECT_FALSE(isMain);
    EXPECT_TRUE(runThrew);
    EXPECT_TRUE(handleThrew);
    EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(MainThreadTest, AResetOfTheRunDropsWhatWasPosted) {
    bool ran = false;
    MainThread::Post([&] { ran = true; });
    ASSERT_EQ(MainThread::pendingCount(), 1u);
    RunState::ResetAll();
    // Pending calls may be run on the main thread only, so this thread is bound as the main one
    // before the next frame.
    MainThread::BindToCurrentThread();
    Step();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace by
