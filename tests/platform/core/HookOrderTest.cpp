/*
 * Checks the order in which the engine calls component hooks, by letting small components append
 * strings to one shared log and comparing it with an expected list. A test builds its objects,
 * runs frames through Step with a chosen delta time, and clears the log between phases so that an
 * expectation covers just what came since. The delta time matters: against the fixed step of 0.02,
 * frames of 0.02 hold one FixedUpdate each, while frames of 0.01 hold one in every second frame.
 * The tests at the end count fixed steps instead, under different time scales and frame lengths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// One log for all recording components, so entries of different objects stand in the true order of
// the calls. It outlives a single test, and SetUp of the fixture empties it.
std::vector<std::string> g_log;

// Writes every hook it receives into g_log as "<name>.<hook>".
class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    bool destroyOtherInUpdate = false;
    // Update sets this back to null after the destroy call, so the object is destroyed once and
    // the stale pointer is not used in later frames.
    GameObject* other = nullptr;
    // Chooses DestroyImmediate, which removes the object inside this Update, over Destroy, which
    // leaves it its hooks until the end of the frame.
    bool immediate = false;
    // Read in Start, so it has to be set before the component's first frame.
    bool startRoutine = false;

    void Awake() override { g_log.push_back(name + ".Awake"); }
    void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
    void Start() override {
        g_log.push_back(name + ".Start");
        if (startRoutine) StartRoutine(Ticker());
    }
    void FixedUpdate() override { g_log.push_back(name + ".FixedUpdate"); }
    void Update() override {
        g_log.push_back(name + ".Update");
        if (destroyOtherInUpdate && other) {
            if (immediate) {
                DestroyImmediate(other);
            } else {
                Destroy(other);
            }
            other = nullptr;
        }
    }
    void LateUpdate() override { g_log.push_back(name + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }

    // Runs as far as its first co_await inside StartRoutine, so routine0 is logged directly after
    // Start. Each NextFrame then resumes it one frame later, between Update and LateUpdate.
    Routine Ticker() {
        g_log.push_back(name + ".routine0");
        co_await NextFrame{};
        g_log.push_back(name + ".routine1");
        co_await NextFrame{};
        g_log.push_back(name + ".routine2");
    }
};

class HookOrderTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base has set up, so neither an earlier test nor the setup itself
        // leaves entries that would spoil the comparisons.
        g_log.clear();
    }
};

TEST_F(HookOrderTest, TwoFramesWithRoutineAndEndOfFrameDestroy) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("A");
    // Awake and OnEnable have already run inside AddComponent, but Start waits for the first Step,
    // so flags set here are still in time.
    ra->startRoutine = true;
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("B");
    ra->destroyOtherInUpdate = true;
    ra->other = b;
    ASSERT_EQ(g_log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    g_log.clear();

    // dt 0.02 with fixed step 0.02: one fixed step per frame.
    Step(1, 0.02f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.Start", "A.routine0", "B.Start", "A.FixedUpdate",
                                        "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                                        "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    // B was still found during the frame of its Destroy call and is gone afterwards.
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    g_log.clear();

    // B is gone and A has started, so what remains is A's three frame hooks, with the routine
    // moving on by one stage a frame.
    Step(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.routine1",
                                               "A.LateUpdate"}));
    g_log.clear();
    Step(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.routine2",
                                               "A.LateUpdate"}));
}

TEST_F(HookOrderTest, DestroyAtOnceRemovesBeforeTheNextHook) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("A");
    GameObject::Create("b")->AddComponent<Recorder>("B");
    ra->destroyOtherInUpdate = true;
    ra->immediate = true;
    // Gets the Start calls of A and B done while other is still null, so nothing is destroyed in
    // this frame.
    Step(1, 0.02f);
    g_log.clear();
    // Already started; the immediate destroy happens inside A.Update, before B.Update.
    ra->other = GameObject::Create("c");
    ra->other->AddComponent<Recorder>("C");
    g_log.clear();
    // C was made last, so its FixedUpdate follows B's. It is destroyed inside A.Update, logs
    // OnDisable and OnDestroy right there, and its own Update is never reached.
    Step(1, 0.02f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"C.Start", "A.FixedUpdate", "B.FixedUpdate",
                                        "C.FixedUpdate", "A.Update", "C.OnDisable", "C.OnDestroy",
                                        "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

// Makes one recorder from inside its first Update, so the new object appears while the frame's
// Update calls are already under way.
class Spawner : public Component {
  public:
    bool spawned = false;
    void Update() override {
        g_log.push_back("S.Update");
        if (!spawned) {
            spawned = true;
            GameObject::Create("late")->AddComponent<Recorder>("L");
        }
    }
};

TEST_F(HookOrderTest, ObjectMadeMidFrameStartsBeforeItsFirstFrameHook) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Step(1, 0.01f);  // no fixed step in this frame
    // L wakes inside AddComponent and is started in the same frame, but gets no Update there:
    // LateUpdate is its first frame hook.
    EXPECT_EQ(g_log, (std::vector<std::string>{"S.Update", "L.Awake", "L.OnEnable", "L.Start",
                                               "L.LateUpdate"}));
    g_log.clear();
    Step(1, 0.01f);  // 0.02 gathered: one fixed step
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"L.FixedUpdate", "S.Update", "L.Update", "L.LateUpdate"}));
}

TEST_F(HookOrderTest, InactiveObjectWakesWhenActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->AddComponent<Recorder>("C");
    // Under an inactive parent, adding a component wakes nothing; Awake and OnEnable wait for the
    // activation below.
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"C.OnDisable"}));
    g_log.clear();
    // The object was active only between two frames, so Start never came up, and while it is
    // inactive a frame calls nothing on it.
    Step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(HookOrderTest, DisabledComponentGetsNoFrameHooks) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("A");
    r->SetEnabled(false);
    g_log.clear();
    Step(1, 0.02f);
    EXPECT_TRUE(g_log.empty());
    // Awake ran when the component was added and does not run again. Start had been held back
    // while it was disabled, so it follows OnEnable in the next frame.
    r->SetEnabled(true);
    Step(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                               "A.LateUpdate"}));
}

// A component that waited switched off for many frames starts in the frame it is switched
// on, in every way it can be; switched on from another's Update, it starts before LateUpdate.
class Switcher : public Component {
  public:
    std::function<void()> inUpdate;
    void Update() override {
        // The member is emptied before the call, so an action runs once, and one that assigns a
        // new action to inUpdate does not have it wiped out.
        if (inUpdate) std::exchange(inUpdate, nullptr)();
    }
};

TEST_F(HookOrderTest, WaitingSwitchedOffForFramesItStartsWhenSwitchedOn) {
    struct Case {
        const char* name;
        // Leaves the recorder's object (or itself) switched off; returns what switches it on.
        std::function<std::function<void()>(GameObject& self, Recorder& r)> switchOff;
    };
    // The returned functions hold references or pointers to the objects of the case, so they must
    // be called before the engine is torn down for the next one.
    const Case cases[] = {
        {"object deactivated",
         [](GameObject& self, Recorder&) {
             self.SetActive(false);
             return std::function<void()>([&self] { self.SetActive(true); });
         }},
        {"component disabled",
         [](GameObject&, Recorder& r) {
             r.SetEnabled(false);
             return std::function<void()>([&r] { r.SetEnabled(true); });
         }},
        {"parent deactivated",
         [](GameObject& self, Recorder&) {
             GameObject* parent = GameObject::Create("parent");
             self.transform().SetParent(&parent->transform());
             parent->SetActive(false);
             return std::function<void()>([parent] { parent->SetActive(true); });
         }},
        {"moved out from under an inactive parent",
         [](GameObject& self, Recorder&) {
             // Here the parent stays inactive to the end; moving the object back to the root is
             // what makes it active.
             GameObject* parent = GameObject::Create("parent");
             parent->SetActive(false);
             self.transform().SetParent(&parent->transform());
             return std::function<void()>([&self] { self.transform().SetParent(nullptr); });
         }},
    };
    // Each case runs twice: switched on between two frames, and switched on by another component
    // in the middle of one.
    for (bool fromUpdate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromUpdate ? ", from an Update" : ""));
            // Each pass needs a fresh engine: objects of the last case must not log, and the
            // fixed-step counts below assume that no time has been gathered yet.
            TearDown();
            SetUp();
            GameObject* self = GameObject::Create("self");
            auto* r = self->AddComponent<Recorder>("R");
            // R is awake but has not seen a frame, so its Start is still due when it is switched
            // off.
            std::function<void()> switchOn = c.switchOff(*self, *r);
            auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
            Step(4, 0.01f);  // two fixed steps, none left over
            g_log.clear();
            if (fromUpdate) {
                switcher->inUpdate = switchOn;
            } else {
                switchOn();
            }
            Step(1, 0.01f);  // no fixed step in this frame
            std::vector<std::string> expected{"R.Start", "R.Update", "R.LateUpdate"};
            // The switch happens while the Update calls are under way, and the switcher was made
            // after R, so R gets Start and LateUpdate but no Update in this frame.
            if (fromUpdate) expected = {"R.Start", "R.LateUpdate"};
            // Woken (or enabled) when switched on, then started in the frame.
            std::vector<std::string> started(g_log.begin(), g_log.end());
            // Whether waking entries appear, and which, is not the point here, so they are taken
            // out and one expected list serves all the cases.
            started.erase(std::remove_if(started.begin(), started.end(),
                                         [](const std::string& h) {
                                             return h == "R.Awake" || h == "R.OnEnable";
                                         }),
                          started.end());
            EXPECT_EQ(started, expected);
        }
    }
}

// Only some hooks overridden: the engine stops calling the others, which must not cost the
// ones a component has, wherever it sits in the engine's lists as others come and go.
class UpdateOnly : public Component {
  public:
    explicit UpdateOnly(std::string n) : name(std::move(n)) {}
    std::string name;
    void Update() override { g_log.push_back(name + ".Update"); }
};
class LateOnly : public Component {
  public:
    explicit LateOnly(std::string n) : name(std::move(n)) {}
    std::string name;
    void LateUpdate() override { g_log.push_back(name + ".LateUpdate"); }
};

TEST_F(HookOrderTest, EachComponentGetsTheHooksItHasAsOthersComeAndGo) {
    std::vector<GameObject*> fillers;
    for (int i = 0; i < 5; ++i) fillers.push_back(GameObject::Create("filler"));
    for (GameObject* f : fillers) f->AddComponent<Component>();
    auto* u = GameObject::Create("u")->AddComponent<UpdateOnly>("U");
    auto* l = GameObject::Create("l")->AddComponent<LateOnly>("L");
    Step(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"U.Update", "L.LateUpdate"}));
    // The fillers go (the lists close up), a new one comes after them, one is turned off and
    // on again: each still gets its own hooks, in the order made.
    for (GameObject* f : fillers) Destroy(f);
    // Destroy takes effect at the end of a frame, so this Step is what removes the five fillers
    // before U2 is added.
    Step(1, 0.02f);
    GameObject::Create("u2")->AddComponent<UpdateOnly>("U2");
    l->SetEnabled(false);
    g_log.clear();
    Step(1, 0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"U.Update", "U2.Update"}));
    l->SetEnabled(true);
    DestroyImmediate(&u->gameObject());
    g_log.clear();
    // U was removed between frames and L is back on. Two frames show that the order U2, then L,
    // repeats.
    Step(2, 0.02f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"U2.Update", "L.LateUpdate", "U2.Update", "L.LateUpdate"}));
}

// Among many components that leave every hook alone, the few with hooks get them wherever
// they stand: first, last, side by side, right after a run of eight without.
TEST_F(HookOrderTest, TheFewWithHooksAmongManyWithoutGetThemInOrder) {
    struct WithHook {
        int at;
        bool late;  // LateUpdate only, else Update only
    };
    // Must be sorted by position, since the loop below walks it with a single index, and the last
    // entry sets how many objects are made. Positions 9, 18 and 36 each follow eight plain
    // components; 18 and 19, and also 36 and 37, are neighbours.
    const std::vector<WithHook> withHooks{{0, false}, {9, false}, {18, false}, {19, true},
                                          {27, true}, {36, true}, {37, false}, {45, false}};
    std::vector<std::string> updates, lates;
    size_t next = 0;
    for (int i = 0; i <= withHooks.back().at; ++i) {
        GameObject* go = GameObject::Create("c");
        if (next < withHooks.size() && withHooks[next].at == i) {
            const std::string name = std::to_string(i);
            if (withHooks[next].late) {
                go->AddComponent<LateOnly>(name);
                lates.push_back(name + ".LateUpdate");
            } else {
                go->AddComponent<UpdateOnly>(name);
                updates.push_back(name + ".Update");
            }
            ++next;
        } else {
            go->AddComponent<Component>();
        }
    }
    // A frame makes all its Update calls before its LateUpdate calls, so the lists are joined
    // rather than merged by position: 0, 9, 18, 37, 45 and then 19, 27, 36.
    std::vector<std::string> expected = updates;
    expected.insert(expected.end(), lates.begin(), lates.end());
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        g_log.clear();
        Step(1, 0.02f);
        EXPECT_EQ(g_log, expected);
    }
}

struct StepCase {
    // Scales each frame of 0.02 before it counts towards the fixed steps. At 0.01, 250 frames
    // gather 0.05, which is two steps with 0.01 left over.
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public test::EngineTest, public ::testing::WithParamInterface<StepCase> {};

class FixedCounter : public Component {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    const StepCase& c = GetParam();
    auto* counter = GameObject::Create("f")->AddComponent<FixedCounter>();
    Time::timeScale = c.timeScale;
    Step(c.frames, 0.02f);
    EXPECT_EQ(counter->steps, c.expectedSteps);
}

// The pair of 99 and 100 frames brackets the first step at scale 0.01: 0.0198 is just short of
// 0.02, and the next frame completes it. Rounding that drifted in the sum would move the step to
// another frame.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(StepCase{1.0f, 10, 10},  // one per frame
                                           StepCase{1.0f, 1, 1},
                                           StepCase{0.01f, 99, 0},  // one every 100 frames
                                           StepCase{0.01f, 100, 1}, StepCase{0.01f, 250, 2},
                                           StepCase{0.0f, 500, 0},   // paused
                                           StepCase{2.0f, 5, 10}));  // two per frame

using FixedStepFrameTest = test::EngineTest;

TEST_F(FixedStepFrameTest, LongFrameTwoStepsAndDeltaTimeInsideStep) {
    struct Probe : Component {
        std::vector<float> seen;
        void FixedUpdate() override { seen.push_back(Time::deltaTime); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    Step(1, 0.05f);  // 2 steps, 0.01 left over
    ASSERT_EQ(p->seen.size(), 2u);
    // Inside a fixed step deltaTime is the length of the step, not the 0.05 of the frame around
    // it.
    EXPECT_FLOAT_EQ(p->seen[0], 0.02f);
    Step(1, 0.01f);  // 0.02 gathered
    EXPECT_EQ(p->seen.size(), 3u);
    // With the steps done, deltaTime is back to the length of the frame.
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.01f);
}

}  // namespace
}  // namespace by
