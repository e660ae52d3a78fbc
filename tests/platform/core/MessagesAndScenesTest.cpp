/*
 * Drives a test engine through messages, scene loads, templates, object copies, lookups, routines
 * and quitting. Small probe components count or record what their hooks see, and the tests read
 * those values after calling the engine directly or running frames with Step. Static counters
 * outlive the objects and the single test, so they are set to zero before they are counted. The
 * scene tests share a build list of three scenes, registered before each test and cleared after
 * it.
 */
#include <gtest/gtest.h>

#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// The tests send right after AddComponent, with no frame between, so they rely on Awake having
// registered the handler by then. The handler captures this and is of use only while the component
// lives.
class StartButtonReceiver : public Component {
  public:
    int calls = 0;
    void Awake() override {
        RegisterMessage("OnStartButton", [this] { ++calls; });
    }
};

using MessageTest = test::EngineTest;

TEST_F(MessageTest, EveryReceiverOnTheObjectRuns) {
    GameObject* exec = GameObject::Create("Exec");
    auto* a = exec->AddComponent<StartButtonReceiver>();
    auto* b = exec->AddComponent<StartButtonReceiver>();
    EXPECT_TRUE(exec->SendMessage("OnStartButton"));
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 1);
}

TEST_F(MessageTest, NoReceiverIsNotAnError) {
    GameObject* exec = GameObject::Create("Exec");
    exec->AddComponent<StartButtonReceiver>();
    // The false result is the only sign that nobody listened; nothing goes to the log.
    EXPECT_FALSE(exec->SendMessage("OnReward"));
    EXPECT_TRUE(Debug::Captured().empty());
}

TEST_F(MessageTest, InactiveObjectIgnoresMessages) {
    GameObject* exec = GameObject::Create("Exec");
    auto* a = exec->AddComponent<StartButtonReceiver>();
    exec->SetActive(false);
    // The result is the same as for a message without a receiver, so a caller can't tell the two
    // apart.
    EXPECT_FALSE(exec->SendMessage("OnStartButton"));
    EXPECT_EQ(a->calls, 0);
}

// The count is static because it is read after the component is gone. It has no Clone override,
// which the copy test below relies on.
class Marker : public Component {
  public:
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public test::EngineTest {
  protected:
    // The build list is static state, so it is emptied before the scenes are added. Registration
    // order gives the build index: "first" is 0, "level_1" is 1 and "level_2" is 2.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::ClearBuildList();
        SceneManager::RegisterScene("first", [](Scene&) {
            GameObject::Create("only_in_first")->AddComponent<Marker>();
            GameObject* keep = GameObject::Create("keeper");
            keep->AddComponent<Marker>();
            DontDestroyOnLoad(keep);
        });
        SceneManager::RegisterScene("level_1", [](Scene&) { GameObject::Create("level_obj"); });
        SceneManager::RegisterScene("level_2", [](Scene&) {});
        Marker::destroyed = 0;
    }
    void TearDown() override {
        SceneManager::ClearBuildList();
        EngineTest::TearDown();
    }
};

TEST_F(SceneTest, LoadByNameAtEndOfFrameKeepsSurvivors) {
    engine->LoadSceneNow("first");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
    ASSERT_NE(GameObject::Find("only_in_first"), nullptr);

    SceneManager::LoadScene("level_1");
    // Nothing changes before the end of the frame.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "level_1");
    EXPECT_EQ(GameObject::Find("only_in_first"), nullptr);
    EXPECT_NE(GameObject::Find("level_obj"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    // Two Markers were alive before the change. Only the one on "only_in_first" may go; a count of
    // 2 would mean the keeper was lost too.
    EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, BuildListOrderAndUnknownScene) {
    ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    int levels = 0;
    // rfind with position 0 is a prefix test: "level_1" and "level_2" match, "first" does not.
    for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
        if (SceneManager::GetSceneNameByBuildIndex(i).rfind("level_", 0) == 0) ++levels;
    EXPECT_EQ(levels, 2);
    // Index 3 is one past the last scene and gives an empty name.
    EXPECT_EQ(SceneManager::GetSceneNameByBuildIndex(3), "");

    engine->LoadSceneNow("first");
    SceneManager::LoadScene("nowhere");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "first");
    EXPECT_TRUE(Debug::Contains("scene not in build list: nowhere"));
}

// Shows when Awake runs: seenName copies label at that moment, so it would stay empty if Awake ran
// inside AddComponent, as it does for objects made outside a template.
class Builder : public Component {
  public:
    std::string seenName;
    void Awake() override { seenName = label; }
    std::string label;  // set by the template after AddComponent
};

TEST_F(SceneTest, TemplateFieldsAreSetBeforeAwake) {
    Template t("Label", [](GameObject& root) {
        root.AddComponent<Builder>()->label = "set by template";
        GameObject* child = GameObject::Create("child", &root.transform());
        child->transform().SetLocalPosition({1, 0, 0});
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    // The position given is a world position even with a parent. The parent stands at x = 10, so
    // the local x is 0 - 10 = -10, and the child, 1 to the right of the copy, lands at world x =
    // 1.
    GameObject* copy = Instantiate(t, {0, 5, 0}, Quaternion::identity(), &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Label(Clone)");
    EXPECT_EQ(copy->GetComponent<Builder>()->seenName, "set by template");
    // World position stays under the parent.
    EXPECT_EQ(copy->transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(copy->transform().localPosition(), Vector3(-10, 5, 0));
    EXPECT_EQ(copy->transform().Find("child")->position(), Vector3(1, 5, 0));
    EXPECT_EQ(Instantiate(Template{}, Vector3::zero(), Quaternion::identity()), nullptr);
}

// Overriding Clone is what lets a component take part in a copy of a live object; its fields, here
// count, come along.
class Item : public Component {
  public:
    int count = 0;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

TEST_F(SceneTest, CopyOfLiveObjectKeepsCopyableComponents) {
    GameObject* box = GameObject::Create("box");
    GameObject* item = GameObject::Create("item", &box->transform());
    item->AddComponent<Item>()->count = 7;
    item->AddComponent<Marker>();  // not copyable: left out
    item->transform().SetLocalPosition({2, 3, 0});
    GameObject* copy = Instantiate(*item, &box->transform(), false);
    EXPECT_EQ(copy->name(), "item(Clone)");
    ASSERT_NE(copy->GetComponent<Item>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Item>()->count, 7);
    EXPECT_EQ(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(2, 3, 0));
    EXPECT_EQ(box->transform().childCount(), 2);
}

TEST_F(SceneTest, FindByTagAndType) {
    GameObject* a = GameObject::Create("a");
    a->SetTag("Chunk");
    GameObject* b = GameObject::Create("b");
    b->SetTag("Chunk");
    b->AddComponent<Marker>();
    GameObject::Create("c")->SetTag("NPC");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Chunk").size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marker>(), b->GetComponent<Marker>());
    // Deactivating b hides it from lookups by type and by tag, so the "Chunk" count drops from 2
    // to 1. Passing true to FindObjectOfType brings inactive objects back in.
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), b->GetComponent<Marker>());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Chunk").size(), 1u);
}

// Start launches an endless routine that notes the frame number after each wait. The routine uses
// the component's members, so it must not resume once the component is destroyed.
class Waiter : public Component {
  public:
    std::vector<long> resumedAt;
    std::function<void()> onResume;
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            resumedAt.push_back(Time::frameCount);
            if (onResume) onResume();
        }
    }
};

using RoutineTest = test::EngineTest;

TEST_F(RoutineTest, WaitsGameTimeAndEndsWithItsComponent) {
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    // The first wait begins in frame 1, at 0.02 s, and ends at 0.12 s, in frame 6. The next ends
    // at 0.22 s, in frame 11; a third would need frame 16.
    Step(12, 0.02f);  // 0.1 s every 5 frames: resumed on frames 6 and 11
    EXPECT_EQ(w->resumedAt, (std::vector<long>{6, 11}));
    Time::timeScale = 0.0f;
    Step(20, 0.02f);
    EXPECT_EQ(w->resumedAt.size(), 2u);
    // The clock must run again before the destroy check, or a paused wait would keep the count at
    // zero by itself.
    Time::timeScale = 1.0f;
    // Static, because w and its resumedAt can't be read after Destroy.
    static int resumesAfterDestroy;
    resumesAfterDestroy = 0;
    w->onResume = [] { ++resumesAfterDestroy; };
    Destroy(w);
    Step(20, 0.02f);  // the routine went with its component
    EXPECT_EQ(resumesAfterDestroy, 0);
}

TEST_F(RoutineTest, DeactivationStopsRoutines) {
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    Step(6, 0.02f);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    // Switching off ends the routine, and switching on again does not bring it back, since Start
    // is not run a second time. The 0.4 s that follow would otherwise add more resumes.
    go->SetActive(false);
    go->SetActive(true);
    Step(20, 0.02f);
    EXPECT_EQ(w->resumedAt.size(), 1u);
    w->StopAllRoutines();
}

}  // namespace
}  // namespace by

namespace by {
namespace {

class QuitCounter : public Component {
  public:
    static inline int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

using LifecycleTest = test::EngineTest;

TEST_F(LifecycleTest, QuitNotifiesEachComponentOnce) {
    QuitCounter::quits = 0;
    GameObject::Create("a")->AddComponent<QuitCounter>();
    GameObject::Create("b")->AddComponent<QuitCounter>();
    engine->Quit();
    // The second call must not notify again: two components give 2, a repeat would give 4.
    engine->Quit();
    EXPECT_EQ(QuitCounter::quits, 2);
    EXPECT_TRUE(engine->quitRequested());
}

// The last argument of Instantiate decides how the template's (0, 85, 0) is read. With false it is
// local, so the world position is (100, 100 + 85, 0). With true it is the world position, whatever
// the parent's place.
TEST_F(LifecycleTest, TemplateUnderParentKeepsItsLocalPlacement) {
    Template t("Row", [](GameObject& root) { root.transform().SetLocalPosition({0, 85, 0}); });
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().SetPosition({100, 100, 0});
    GameObject* local = Instantiate(t, &canvas->transform(), false);
    EXPECT_EQ(local->transform().localPosition(), Vector3(0, 85, 0));
    EXPECT_EQ(local->transform().position(), Vector3(100, 185, 0));
    GameObject* world = Instantiate(t, &canvas->transform(), true);
    EXPECT_EQ(world->transform().position(), Vector3(0, 85, 0));
}

}  // namespace
}  // namespace by
