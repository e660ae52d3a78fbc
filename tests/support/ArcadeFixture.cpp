/*
 * Builds an engine with physics and the interface, loads a level scene by name and finds its
 * objects for the tests. The calls go in order: SetUp, OpenLevel, then StartGame, which sends its
 * message to the object tagged "Exec" in the loaded scene. The accessors and PlaceRock search that
 * scene too, so they also need an open level.
 */
#include "tests/support/ArcadeFixture.h"

#include <gtest/gtest.h>

#include "arcade/Bulldozer.h"
#include "arcade/Exec.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"

namespace by::test {

void ArcadeTest::SetUp() {
    EngineTest::SetUp();
    Screen::width = 1280;
    Screen::height = 720;
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    engine->AddSubsystem(std::make_unique<UiSystem>());
}

void ArcadeTest::OpenLevel(int level) {
    // A default command line replaces whatever an earlier test left, before the scene loads.
    CommandLine::SetCurrent(CommandLine());
    RegisterScenes();
    engine->LoadSceneNow("level_" + std::to_string(level));
    Step();
}

void ArcadeTest::StartGame() {
    GameObject::FindWithTag("Exec")->SendMessage("OnStartButton");
    Step();
}

Exec& ArcadeTest::exec() const {
    return *FindObjectOfType<Exec>();
}

GameObject& ArcadeTest::bulldozer() const {
    return FindObjectOfType<Bulldozer>()->gameObject();
}

int ArcadeTest::CanvasCount() const {
    int n = 0;
    for (const char* name : {"ReadyCanvas(Clone)", "RunningCanvas(Clone)", "GameOverCanvas(Clone)"})
        for (GameObject* go : engine->activeScene().objects())
            if (go->name() == name && !go->destroyed()) ++n;
    return n;
}

std::string ArcadeTest::CanvasName() const {
    // The names are tried in this order and the first one found wins; with no canvas the result is
    // empty.
    for (const char* name : {"ReadyCanvas(Clone)", "RunningCanvas(Clone)", "GameOverCanvas(Clone)"})
        if (GameObject::Find(name)) return name;
    return "";
}

GameObject* ArcadeTest::PlaceRock(Vector3 p, int templateIndex) const {
    // The cast turns a negative index into a huge one, which at() rejects like any other index
    // outside the list.
    GameObject* rock = Instantiate(exec().rocksPfb.at(static_cast<size_t>(templateIndex)), p,
                                   Quaternion::identity());
    rock->SetName("rock");
    return rock;
}

Vector2 ArcadeTest::CentreOf(const std::string& objectName) {
    GameObject* go = GameObject::Find(objectName);
    // EXPECT_NE records the failure without leaving the function, so the null check below is still
    // needed.
    EXPECT_NE(go, nullptr) << objectName;
    if (!go) return {};
    return go->GetComponent<RectTransform>()->screenRect().center();
}

}  // namespace by::test
