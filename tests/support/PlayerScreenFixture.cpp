/*
 * Opens the world scene on a screen, starts it from a seed, and hands back drawn frames and the
 * rectangles of interface objects. Open has to come first, because it fills the core and ui
 * pointers the start methods use.
 */
#include "tests/support/PlayerScreenFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by::test {

void PlayerScreenTest::Open(int w, int h) {
    ASSERT_NO_FATAL_FAILURE(OpenScreen("player screens", w, h, true));
    LoadWorldScene(*engine);
    core = GameCore::instance;
    ui = FindObjectOfType<ManageUI>();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(ui, nullptr);
}

void PlayerScreenTest::StartSeeded(int seed) {
    core->StartEmptyWithSeed(seed);
    ui->SetPanel("pnl_running");
    // 200 frames of 0.02 s give the world 4 seconds of game time.
    Step(200, 0.02f);
}

void PlayerScreenTest::StartFlat(int h) {
    // The flat settings go in before the start, so that the world is started with them.
    core->flat_center_override = true;
    core->flat_center = true;
    core->flat_center_size = 1000;
    core->flat_center_height = h;
    StartSeeded(5);
}

Texture PlayerScreenTest::Frame() {
    Step(1, 0.02f);
    return render->renderer().ReadFrame();
}

Rect PlayerScreenTest::ScreenRect(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        // ADD_FAILURE does not leave the function, so the test goes on with an empty rectangle.
        ADD_FAILURE() << "no shown object " << name;
        return {};
    }
    return go->GetComponent<RectTransform>()->screenRect();
}

}  // namespace by::test
