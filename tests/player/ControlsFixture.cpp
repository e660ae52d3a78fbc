/*
 * Builds the small scene that control tests run in: a bare player, and a canvas with one panel
 * that holds the touch controls. SetUp() fixes the screen size and adds the UI system before
 * BuildControls() makes any object, and one frame runs before the input component is looked up, so
 * a test starts with its pointers filled.
 */
#include "tests/player/ControlsFixture.h"

#include "platform/app/Screen.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "player/FPController.h"
#include "player/MouseCapture.h"
#include "player/MyInput.h"
#include "player/SteeringButton.h"
#include "scenes/GamePlayerControls.h"
#include "tests/player/ScreenPoints.h"
#include "tests/support/WorldScene.h"

namespace by::test {

void ControlsTest::SetUp() {
    EngineTest::SetUp();
    Screen::width = 1280;
    Screen::height = 720;
    engine->AddSubsystem(std::make_unique<UiSystem>());
    BuildControls();
}

void ControlsTest::BuildControls() {
    engine->BeginConstruction();
    player = GameObject::Create("Player");
    capture = player->AddComponent<MouseCapture>();
    controller = player->AddComponent<FPController>();
    controller->XSensitivity = controller->YSensitivity = 1.0f;
    canvas = UiBuilder::MakeCanvas("Canvas");
    panel =
        &UiBuilder::MakeElement(&canvas->transform(), "pnl_running", Place::Fill())->gameObject();
    BuildTouchControls(panel->transform());
    engine->EndConstruction();
    Step();
    input = FindObjectOfType<MyInput>();
    ASSERT_NE(input, nullptr);
}

// A missing object is recorded as a failure without stopping the test, so a caller may still get
// null.
GameObject* ControlsTest::Named(const std::string& name) const {
    GameObject* go = AnyNamed(name);
    if (!go) ADD_FAILURE() << "no object " << name;
    return go;
}

SteeringButton* ControlsTest::Button(const std::string& name) const {
    GameObject* go = Named(name);
    return go ? go->GetComponent<SteeringButton>() : nullptr;
}

Vector2 ControlsTest::CentreOf(const std::string& name) const {
    // Called only for its failure report; the point itself comes from ScreenCentre().
    Named(name);
    return ScreenCentre(name);
}

}  // namespace by::test
