#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ShowInterstitial.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/bridge/ConsentOptions.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "scenes/ConsentScene.h"
#include "scenes/InitScene.h"
#include "scenes/InterstitialScene.h"
#include "shell/LoadingScenes.h"
#include "shell/StaticVars.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

class SceneFlowTest : public ShellTest {
  protected:
    void RegisterStartUp() {
        SceneManager::RegisterScene("consent", BuildConsentScene);
        SceneManager::RegisterScene("init", BuildInitScene);
        Scene("game");
        Scene("menu");
    }
};

struct FrameTime {
    float dt;
    int framesInInit;  // frames of "init" before the world opens
};

class StartUpTest : public SceneFlowTest, public ::testing::WithParamInterface<FrameTime> {};

TEST_P(StartUpTest, ConsentThenThreeSecondsOfInitThenTheWorld) {
    RegisterStartUp();
    float dt = GetParam().dt;
    // The consent library answers at once, as with --consent personalized.
    ConsentOptions answer;
    answer.fixedAnswer = ConsentOptions::AnswerFor("personalized");
    DesktopConsentLibrary::Register(answer);
    Open("consent");
    // The answer comes back through the bridge within a few frames, and consent moves on.
    for (int i = 0; i < 10 && Active() == "consent"; ++i) Step(1, dt);
    ASSERT_EQ(Active(), "init");
    Step(GetParam().framesInInit - 1, dt);
    EXPECT_EQ(Active(), "init") << "the world opened before the 3 s were over";
    Step(1, dt);
    EXPECT_EQ(Active(), "game");
    EXPECT_EQ(ScenesLogged(), (std::vector<std::string>{"consent", "init", "game"}));
}

// The timer counts 3 s down and the world is asked for in the first frame that finds it
// spent: with frames of 0.25 s, 12 frames spend it and the 13th asks. (Frame times that add
// up exactly, so the count does not hang on rounding.)
INSTANTIATE_TEST_SUITE_P(FrameTimes, StartUpTest,
                         ::testing::Values(FrameTime{0.25f, 13}, FrameTime{0.125f, 25},
                                           FrameTime{0.0625f, 49}));

TEST_F(SceneFlowTest, InitStopsWhileTheGameIsPaused) {
    RegisterStartUp();
    Open("init");
    Time::timeScale = 0.0f;
    Step(600, 0.1f);
    EXPECT_EQ(Active(), "init");
}

struct StoredLevel {
    const char* name;
    bool stored;
    int value;
    int maxLevel;
};

class InitReadsProgressTest : public SceneFlowTest,
                              public ::testing::WithParamInterface<StoredLevel> {};

TEST_P(InitReadsProgressTest, MaxLevelComesFromTheStore) {
    RegisterStartUp();
    if (GetParam().stored) Prefs::SetInt("maxlevel", GetParam().value);
    StaticVars::maxLevel = 7;  // what a previous scene of the run left
    Open("init");
    Step();
    EXPECT_EQ(StaticVars::maxLevel, GetParam().maxLevel);
}

INSTANTIATE_TEST_SUITE_P(Store, InitReadsProgressTest,
                         ::testing::Values(StoredLevel{"absent", false, 0, 1},
                                           StoredLevel{"three", true, 3, 3},
                                           StoredLevel{"one", true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scene changes through LoadingScenes, from a scene that holds one.
class LoadingScenesTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* name : {"a", "menu", "level_2"}) Scene(name, [] { AddLoader(); });
        SceneManager::RegisterScene("interstitial", BuildInterstitialScene);
    }
    static void AddLoader() { GameObject::Create("loader")->AddComponent<LoadingScenes>(); }
    static LoadingScenes* Loader() { return FindObjectOfType<LoadingScenes>(); }
    // Runs one operation and the frames the change needs.
    template <class Op>
    void Do(Op op) {
        op(*Loader());
        Step(3);
    }
};

TEST_F(LoadingScenesTest, PrevSceneLeadsBackAndStaysTheSame) {
    Open("a");
    Do([](LoadingScenes& l) { l.LoadScene("menu"); });
    EXPECT_EQ(Active(), "menu");
    EXPECT_EQ(LoadingScenes::prevSceneName, "a");
    Do([](LoadingScenes& l) { l.LoadPrevScene(); });
    EXPECT_EQ(Active(), "a");
    // Going back does not make "menu" the previous scene: a second back reloads "a".
    EXPECT_EQ(LoadingScenes::prevSceneName, "a");
    Debug::ClearCaptured();
    Do([](LoadingScenes& l) { l.LoadPrevScene(); });
    EXPECT_EQ(ScenesLogged(), (std::vector<std::string>{"a"}));
}

TEST_F(LoadingScenesTest, PrevSceneBeforeAnyChangeLoadsNothing) {
    Open("a");
    Debug::ClearCaptured();
    Do([](LoadingScenes& l) { l.LoadPrevScene(); });
    EXPECT_EQ(Active(), "a");
    EXPECT_TRUE(ScenesLogged().empty());
}

TEST_F(LoadingScenesTest, ThroughTheInterstitialToTheSceneAskedFor) {
    Open("menu");
    Do([](LoadingScenes& l) { l.LoadSceneInterstitial("level_2"); });
    EXPECT_EQ(Active(), "level_2");
    EXPECT_EQ(ScenesLogged(), (std::vector<std::string>{"menu", "interstitial", "level_2"}));
    EXPECT_EQ(LoadingScenes::prevSceneName, "menu");
}

TEST_F(LoadingScenesTest, RepeatComesBackToTheSameLevel) {
    Open("level_2");
    Do([](LoadingScenes& l) { l.RepeatSceneInterstitial(); });
    EXPECT_EQ(Active(), "level_2");
    EXPECT_EQ(ScenesLogged(), (std::vector<std::string>{"level_2", "interstitial", "level_2"}));
    EXPECT_EQ(ShowInterstitial::scene_to_load_after, "level_2");
    EXPECT_EQ(LoadingScenes::prevSceneName, "level_2");
}

TEST_F(LoadingScenesTest, EveryOperationRunsTheGameAgain) {
    using Op = void (*)(LoadingScenes&);
    const Op ops[] = {
        [](LoadingScenes& l) { l.LoadScene("menu"); },
        [](LoadingScenes& l) { l.LoadSceneInterstitial("menu"); },
        [](LoadingScenes& l) { l.RepeatSceneInterstitial(); },
        [](LoadingScenes& l) { l.LoadPrevScene(); },
    };
    for (Op op : ops) {
        Open("a");
        Time::timeScale = 0.0f;
        op(*Loader());
        EXPECT_EQ(Time::timeScale, 1.0f);
    }
}

TEST_F(LoadingScenesTest, TheNameOfAnUnknownSceneChangesNothing) {
    Open("a");
    Do([](LoadingScenes& l) { l.LoadScene("nowhere"); });
    EXPECT_EQ(Active(), "a");
    EXPECT_EQ(LoadingScenes::prevSceneName, "");
    EXPECT_TRUE(Debug::Contains("scene not in build list: nowhere"));
}

}  // namespace
}  // namespace by
