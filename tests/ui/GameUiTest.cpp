/*
 * Fixtures that drive the interface with injected input, stepping frames so that each change is
 * seen. UiEngineTest writes the screen size straight into Screen and adds the interface;
 * GameUiTest loads the world scene on top of that and keeps pointers to its core and panel
 * manager.
 */
#include "tests/ui/GameUiTest.h"

#include <gtest/gtest.h>

#include "platform/app/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/Pointer.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by::test {

void UiEngineTest::SetUp() {
    EngineTest::SetUp();
    SetScreen(1280, 720);
    engine->AddSubsystem(std::make_unique<UiSystem>());
}

void UiEngineTest::SetScreen(int w, int h) {
    Screen::width = w;
    Screen::height = h;
}

void UiEngineTest::ClickAt(Vector2 p) {
    test::ClickAt(*engine, p);
}

void UiEngineTest::Click(const std::string& name) {
    Step();
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name << " is not shown";
    ClickAt(CentreOf(*go));
}

void UiEngineTest::PressKey(KeyCode k) {
    Input::InjectKey(k, true);
    // One frame sees the key down and the next sees it up, so a second call with the same key
    // counts as a new press.
    Step();
    Input::InjectKey(k, false);
    Step();
}

Vector2 UiEngineTest::CentreOf(const GameObject& go) {
    auto* rect = go.GetComponent<RectTransform>();
    // An object without a RectTransform gives a default point rather than a failure.
    return rect ? rect->screenRect().center() : Vector2{};
}

void GameUiTest::SetUp() {
    UiEngineTest::SetUp();
    LoadWorldScene(*engine);
    core = GameCore::instance;
    ui = FindObjectOfType<ManageUI>();
    // A fatal failure in SetUp makes the framework skip the test body, so tests may use both
    // pointers unchecked.
    ASSERT_NE(core, nullptr);
    ASSERT_NE(ui, nullptr);
}

GameObject* GameUiTest::Panel(const std::string& name) const {
    // Searches the manager's own list, which holds hidden panels too. Empty entries are skipped
    // and the first match wins.
    for (GameObject* p : ui->panels)
        if (p && p->name() == name) return p;
    return nullptr;
}

GameObject* GameUiTest::FindAny(const std::string& name) {
    return Engine::Instance().activeScene().FindByName(name, true);
}

}  // namespace by::test
