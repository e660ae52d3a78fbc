#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Subsystem.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

std::vector<std::string> g_log;
using Log = std::vector<std::string>;

// Writes every hook it receives into g_log as "<name>.<hook>". Each callback runs once, the
// first time its hook runs, so a test can make one thing happen at one point of the frame.
class Recorder : public Component {
  public:
    using Hook = std::function<void(Recorder&)>;
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    int updates = 0;
    Hook onAwake, onUpdate, onLateUpdate, onDestroy;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update", onUpdate);
    }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

  private:
    void Record(const char* hook) { g_log.push_back(name + "." + hook); }
    void Record(const char* hook, Hook& then) {
        Record(hook);
        if (!then) return;
        Hook once = std::move(then);
        then = nullptr;
        once(*this);
    }
};

// The component the creation cases make; its own type so it can be found wherever it landed.
class Newcomer : public Recorder {
  public:
    Newcomer() : Recorder("x") {}
};

// Scene changes as the frame sees them; EndFrame marks where a frame ends in the log.
class SceneLog : public Subsystem {
  public:
    void SceneUnloading(Scene& s) override { g_log.push_back("SceneUnloading " + Describe(s)); }
    void SceneLoaded(Scene& s) override { g_log.push_back("SceneLoaded " + Describe(s)); }
    void EndFrame() override { g_log.push_back("EndFrame"); }

  private:
    static std::string Describe(const Scene& s) {
        return s.name() + " (" + std::to_string(s.objects().size()) + " objects)";
    }
};

Recorder* Spawn(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Recorder>(name);
}

Newcomer* SpawnNewcomer(Transform* parent = nullptr) {
    return GameObject::Create("x", parent)->AddComponent<Newcomer>();
}

Routine CountFrames(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

// What the level's boss does in Awake, for tests that act from inside the new scene's build.
Recorder::Hook g_bossAwake;

Log EntriesOf(const std::string& name) {
    Log out;
    for (const auto& e : g_log)
        if (e.rfind(name + ".", 0) == 0) out.push_back(e);
    return out;
}

Log EntriesStartingWith(const std::string& prefix) {
    Log out;
    for (const auto& e : g_log)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// The title scene is running with its menu (and the menu's button), and a keeper object (with
// a lamp under it) that was made to survive scene changes. Everything has started.
class SceneChangeTest : public test::EngineTest {
  public:
    Recorder* menu = nullptr;
    Recorder* button = nullptr;
    Recorder* keeper = nullptr;
    Recorder* lamp = nullptr;

  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        g_bossAwake = nullptr;
        SceneManager::ClearBuildList();
        SceneManager::RegisterScene("title", [](Scene&) {
            g_log.push_back("build title");
            Recorder* m = Spawn("menu");
            Spawn("button", &m->transform());
            g_log.push_back("title built");
        });
        SceneManager::RegisterScene("level", [](Scene&) {
            g_log.push_back("build level");
            Recorder* boss = Spawn("boss");
            boss->onAwake = g_bossAwake;
            Spawn("minion", &boss->transform());
            g_log.push_back("level built");
        });
        SceneManager::RegisterScene("arena", [](Scene&) {
            g_log.push_back("build arena");
            Spawn("floor");
            g_log.push_back("arena built");
        });
        engine->AddSubsystem(std::make_unique<SceneLog>());
        engine->LoadSceneNow("title");
        menu = GameObject::Find("menu")->GetComponent<Recorder>();
        button = GameObject::Find("button")->GetComponent<Recorder>();
        keeper = Spawn("keeper");
        lamp = Spawn("lamp", &keeper->transform());
        DontDestroyOnLoad(&keeper->gameObject());
        Step();
        g_log.clear();
    }
    void TearDown() override {
        g_bossAwake = nullptr;
        SceneManager::ClearBuildList();
        EngineTest::TearDown();
    }

    Scene& active() { return engine->activeScene(); }
    Scene& persistent() { return engine->persistentScene(); }
};

TEST_F(SceneChangeTest, HookOrderAcrossTheChange) {
    menu->onUpdate = [](Recorder&) { SceneManager::LoadScene("level"); };
    Step();
    EXPECT_EQ(g_log,
              (Log{// The old scene finishes its frame; the request waits for its end.
                   "menu.Update", "button.Update", "keeper.Update", "lamp.Update",
                   "menu.LateUpdate", "button.LateUpdate", "keeper.LateUpdate", "lamp.LateUpdate",
                   // Subsystems see the old scene while it is still whole.
                   "SceneUnloading title (2 objects)",
                   // Children go before their parent.
                   "button.OnDisable", "button.OnDestroy", "menu.OnDisable", "menu.OnDestroy",
                   // Nothing of the new scene wakes before all of it is built.
                   "build level", "level built", "boss.Awake", "boss.OnEnable", "minion.Awake",
                   "minion.OnEnable", "SceneLoaded level (2 objects)", "EndFrame"}));
    g_log.clear();

    Step();
    // Survivors neither wake nor start again; the newcomers start before their first Update.
    EXPECT_EQ(g_log, (Log{"boss.Start", "minion.Start", "keeper.Update", "lamp.Update",
                          "boss.Update", "minion.Update", "keeper.LateUpdate", "lamp.LateUpdate",
                          "boss.LateUpdate", "minion.LateUpdate", "EndFrame"}));
}

TEST_F(SceneChangeTest, OldSceneGoesSurvivorsKeepTheirStateAndRoutines) {
    int menuTicks = 0;
    int keeperTicks = 0;
    menu->StartRoutine(CountFrames(&menuTicks));
    keeper->StartRoutine(CountFrames(&keeperTicks));
    keeper->transform().SetPosition({3, 4, 5});
    GameObject* keeperObject = &keeper->gameObject();
    const unsigned long keeperId = keeperObject->id();
    const int keeperUpdates = keeper->updates;

    SceneManager::LoadScene("level");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "title");
    Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "level");
    // Routines ran in the frame of the change, before the old scene went.
    EXPECT_EQ(menuTicks, 2);
    EXPECT_EQ(keeperTicks, 2);

    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    EXPECT_EQ(GameObject::Find("button"), nullptr);
    for (const char* name : {"menu", "button"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EntriesOf(name),
                  (Log{std::string(name) + ".Update", std::string(name) + ".LateUpdate",
                       std::string(name) + ".OnDisable", std::string(name) + ".OnDestroy"}));
    }
    ASSERT_NE(GameObject::Find("boss"), nullptr);
    EXPECT_EQ(GameObject::Find("boss")->scene(), &active());
    EXPECT_EQ(GameObject::Find("minion")->transform().parent(),
              &GameObject::Find("boss")->transform());

    // The keeper is the same object, with its child, its place and its state.
    EXPECT_EQ(GameObject::Find("keeper"), keeperObject);
    EXPECT_EQ(keeperObject->id(), keeperId);
    EXPECT_EQ(keeperObject->scene(), &persistent());
    EXPECT_EQ(lamp->gameObject().scene(), &persistent());
    EXPECT_EQ(lamp->transform().parent(), &keeperObject->transform());
    EXPECT_EQ(keeperObject->transform().position(), Vector3(3, 4, 5));
    EXPECT_EQ(keeper->updates, keeperUpdates + 1);

    g_log.clear();
    Step(3);
    EXPECT_EQ(keeper->updates, keeperUpdates + 4);
    EXPECT_EQ(lamp->updates, keeper->updates);
    EXPECT_EQ(menuTicks, 2);
    EXPECT_EQ(keeperTicks, 5);
    EXPECT_TRUE(EntriesOf("menu").empty());
    EXPECT_TRUE(EntriesOf("button").empty());
    EXPECT_FALSE(keeper->destroyed());
}

// Something made while one scene gives way to the next, and where it must end up.
struct MadeCase {
    const char* name;
    void (*arrange)(SceneChangeTest&);
    bool survivor;  // made on a survivor: lives in the persistent scene, else in the new one
};
void PrintTo(const MadeCase& c, std::ostream* os) {
    *os << c.name;
}

class MadeDuringChangeTest : public SceneChangeTest,
                             public ::testing::WithParamInterface<MadeCase> {};

TEST_P(MadeDuringChangeTest, StartsAndRunsInTheNewScene) {
    GetParam().arrange(*this);
    SceneManager::LoadScene("level");
    Step();
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "level");
    EXPECT_EQ(EntriesOf("x"), (Log{"x.Awake", "x.OnEnable"}));
    std::vector<Newcomer*> found = FindObjectsOfType<Newcomer>(true);
    ASSERT_EQ(found.size(), 1u);
    Newcomer* x = found.front();
    EXPECT_EQ(x->gameObject().scene(), GetParam().survivor ? &persistent() : &active());

    g_log.clear();
    Step(2);
    EXPECT_EQ(EntriesOf("x"),
              (Log{"x.Start", "x.Update", "x.LateUpdate", "x.Update", "x.LateUpdate"}));

    // It belongs to its scene for good: the next change takes it along or leaves it be.
    g_log.clear();
    SceneManager::LoadScene("arena");
    Step();
    if (GetParam().survivor) {
        EXPECT_EQ(EntriesOf("x"), (Log{"x.Update", "x.LateUpdate"}));
        EXPECT_EQ(FindObjectsOfType<Newcomer>().size(), 1u);
    } else {
        EXPECT_EQ(EntriesOf("x"), (Log{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
        EXPECT_TRUE(FindObjectsOfType<Newcomer>(true).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneChange, MadeDuringChangeTest,
    ::testing::Values(
        MadeCase{"OldObjectOnDestroyMakesARoot",
                 [](SceneChangeTest& t) { t.menu->onDestroy = [](Recorder&) { SpawnNewcomer(); }; },
                 false},
        MadeCase{"OldObjectOnDestroyAddsToASurvivor",
                 [](SceneChangeTest& t) {
                     t.menu->onDestroy = [k = t.keeper](Recorder&) {
                         k->gameObject().AddComponent<Newcomer>();
                     };
                 },
                 true},
        MadeCase{"NewObjectAwakeMakesARoot",
                 [](SceneChangeTest&) { g_bossAwake = [](Recorder&) { SpawnNewcomer(); }; }, false},
        MadeCase{"NewObjectAwakeMakesAChild",
                 [](SceneChangeTest&) {
                     g_bossAwake = [](Recorder& boss) { SpawnNewcomer(&boss.transform()); };
                 },
                 false},
        MadeCase{"NewObjectAwakeAddsToItself",
                 [](SceneChangeTest&) {
                     g_bossAwake = [](Recorder& boss) {
                         boss.gameObject().AddComponent<Newcomer>();
                     };
                 },
                 false},
        // LateUpdate is after the frame's last Start, so its Start falls in the new scene.
        MadeCase{"SurvivorMakesAChildInTheFrameOfTheChange",
                 [](SceneChangeTest& t) {
                     t.keeper->onLateUpdate = [](Recorder& k) { SpawnNewcomer(&k.transform()); };
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Made by an old object's OnDestroy on that very object (or under it): it goes with it, with
// its hooks balanced, instead of being freed while the engine still holds it.
class MadeOnDyingObjectTest : public SceneChangeTest,
                              public ::testing::WithParamInterface<MadeCase> {};

TEST_P(MadeOnDyingObjectTest, GoesWithTheOldScene) {
    GetParam().arrange(*this);
    SceneManager::LoadScene("level");
    Step();
    EXPECT_EQ(EntriesOf("x"), (Log{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(FindObjectsOfType<Newcomer>(true).empty());
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    g_log.clear();
    Step(2);
    EXPECT_TRUE(EntriesOf("x").empty());
    EXPECT_EQ(EntriesOf("boss"), (Log{"boss.Start", "boss.Update", "boss.LateUpdate", "boss.Update",
                                      "boss.LateUpdate"}));
}

INSTANTIATE_TEST_SUITE_P(
    SceneChange, MadeOnDyingObjectTest,
    ::testing::Values(MadeCase{"AddedToItself",
                               [](SceneChangeTest& t) {
                                   t.menu->onDestroy = [](Recorder& m) {
                                       m.gameObject().AddComponent<Newcomer>();
                                   };
                               },
                               false},
                      MadeCase{"ChildUnderItself",
                               [](SceneChangeTest& t) {
                                   t.menu->onDestroy = [](Recorder& m) {
                                       SpawnNewcomer(&m.transform());
                                   };
                               },
                               false},
                      // The button goes before its parent; the menu is still whole then.
                      MadeCase{"ChildUnderTheParentStillToGo",
                               [](SceneChangeTest& t) {
                                   t.button->onDestroy = [m = t.menu](Recorder&) {
                                       SpawnNewcomer(&m->transform());
                                   };
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneChangeTest, ObjectMadeInTheOldSceneBeforeTheChangeGoesWithIt) {
    // Made by a survivor, but into the scene that is active in that frame.
    keeper->onUpdate = [](Recorder&) { SpawnNewcomer(); };
    SceneManager::LoadScene("level");
    Step();
    EXPECT_EQ(EntriesOf("x"), (Log{"x.Awake", "x.OnEnable", "x.Start", "x.LateUpdate",
                                   "x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(FindObjectsOfType<Newcomer>(true).empty());
}

// Destroy called from an old object's OnDestroy while the scene goes down, aimed at what
// outlives it.
struct DestroyDuringChangeCase {
    const char* name;
    bool wholeObject;
};
void PrintTo(const DestroyDuringChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyDuringChangeTest : public SceneChangeTest,
                                public ::testing::WithParamInterface<DestroyDuringChangeCase> {};

TEST_P(DestroyDuringChangeTest, IsCarriedOutWithTheChange) {
    const bool whole = GetParam().wholeObject;
    GameObject* keeperObject = &keeper->gameObject();
    menu->onDestroy = [whole, k = keeper](Recorder&) {
        if (whole) {
            Destroy(&k->gameObject());
        } else {
            Destroy(k);
        }
    };
    SceneManager::LoadScene("level");
    Step();
    EXPECT_EQ(EntriesOf("keeper"),
              (Log{"keeper.Update", "keeper.LateUpdate", "keeper.OnDisable", "keeper.OnDestroy"}));
    if (whole) {
        EXPECT_EQ(GameObject::Find("keeper"), nullptr);
        EXPECT_EQ(EntriesOf("lamp"),
                  (Log{"lamp.Update", "lamp.LateUpdate", "lamp.OnDisable", "lamp.OnDestroy"}));
    } else {
        EXPECT_EQ(GameObject::Find("keeper"), keeperObject);
        EXPECT_EQ(keeperObject->GetComponent<Recorder>(), nullptr);
    }
    g_log.clear();
    Step();
    EXPECT_TRUE(EntriesOf("keeper").empty());
    EXPECT_EQ(EntriesOf("lamp").empty(), whole);
}

INSTANTIATE_TEST_SUITE_P(SceneChange, DestroyDuringChangeTest,
                         ::testing::Values(DestroyDuringChangeCase{"Object", true},
                                           DestroyDuringChangeCase{"Component", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Several requests in one frame make one change.
struct RequestsCase {
    const char* name;
    std::vector<std::string> requests;
    std::string loaded;
};
void PrintTo(const RequestsCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneRequestsTest : public SceneChangeTest,
                          public ::testing::WithParamInterface<RequestsCase> {};

TEST_P(SceneRequestsTest, OneChangeAtTheEndOfTheFrame) {
    const RequestsCase& c = GetParam();
    for (const std::string& name : c.requests) SceneManager::LoadScene(name);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), c.loaded);
    EXPECT_EQ(EntriesStartingWith("build "), (Log{"build " + c.loaded}));
    EXPECT_EQ(EntriesStartingWith("SceneUnloading "), (Log{"SceneUnloading title (2 objects)"}));
    EXPECT_EQ(EntriesStartingWith("menu.OnDestroy"), (Log{"menu.OnDestroy"}));
    g_log.clear();
    Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), c.loaded);
    EXPECT_TRUE(EntriesStartingWith("build ").empty());
}

INSTANTIATE_TEST_SUITE_P(
    SceneChange, SceneRequestsTest,
    ::testing::Values(RequestsCase{"LastOneWins", {"level", "arena"}, "arena"},
                      RequestsCase{"SameNameTwiceBuildsOnce", {"level", "level"}, "level"},
                      // An unknown name is refused where it is asked for, so it cancels nothing.
                      RequestsCase{"UnknownNameKeepsTheEarlierOne", {"level", "nowhere"}, "level"},
                      RequestsCase{"BackToTheSceneRunningNow", {"level", "title"}, "title"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneChangeTest, RequestFromTheNewSceneWaitsForTheNextFrame) {
    g_bossAwake = [](Recorder&) { SceneManager::LoadScene("arena"); };
    SceneManager::LoadScene("level");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "level");
    EXPECT_EQ(EntriesStartingWith("build "), (Log{"build level"}));
    g_log.clear();
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "arena");
    // The level had its one frame before it went.
    EXPECT_EQ(EntriesOf("boss"), (Log{"boss.Start", "boss.Update", "boss.LateUpdate",
                                      "boss.OnDisable", "boss.OnDestroy"}));
    EXPECT_EQ(EntriesStartingWith("build "), (Log{"build arena"}));
}

TEST_F(SceneChangeTest, LoadingTheRunningSceneAgainBuildsAFreshCopy) {
    int menuTicks = 0;
    menu->StartRoutine(CountFrames(&menuTicks));
    const unsigned long firstMenuId = GameObject::Find("menu")->id();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        g_log.clear();
        SceneManager::LoadScene("title");
        Step();
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "title");
        // The copy built by the first round has not started when the second round asks.
        Log menuHooks = round == 1 ? Log{} : Log{"menu.Start"};
        for (const char* hook :
             {"Update", "LateUpdate", "OnDisable", "OnDestroy", "Awake", "OnEnable"})
            menuHooks.push_back(std::string("menu.") + hook);
        EXPECT_EQ(EntriesOf("menu"), menuHooks);
        EXPECT_EQ(EntriesStartingWith("Scene"),
                  (Log{"SceneUnloading title (2 objects)", "SceneLoaded title (2 objects)"}));
        // One copy, not one more per load; the keeper is not rebuilt.
        EXPECT_EQ(active().objects().size(), 2u);
        EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 4u);
        EXPECT_EQ(EntriesOf("keeper"), (Log{"keeper.Update", "keeper.LateUpdate"}));
    }
    GameObject* fresh = GameObject::Find("menu");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->id(), firstMenuId);
    EXPECT_FALSE(fresh->GetComponent<Recorder>()->started());
    // The first copy's routine went with it.
    EXPECT_EQ(menuTicks, 2);
    g_log.clear();
    Step();
    EXPECT_EQ(EntriesOf("menu"), (Log{"menu.Start", "menu.Update", "menu.LateUpdate"}));
    EXPECT_EQ(menuTicks, 2);
}

}  // namespace
}  // namespace by
