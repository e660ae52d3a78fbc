/*
 * Implements the fixture the shell tests share: scenes are registered by name and loaded through
 * the engine, and the log is read back to see which were opened. The templates build just enough
 * of each popup for its manager to work.
 */
#include "tests/shell/ShellTest.h"

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ConfirmManager.h"
#include "shell/ExitManager.h"
#include "shell/HowToPlay.h"

namespace by::test {

// Clearing the build list keeps scenes registered by an earlier test from being found in this one.
void ShellTest::SetUp() {
    EngineTest::SetUp();
    SceneManager::ClearBuildList();
}

void ShellTest::Scene(const std::string& name, std::function<void()> fill) {
    // Keeps its own copy of fill, since the builder runs after this call has returned. An empty
    // fill gives an empty scene.
    SceneManager::RegisterScene(name, [fill](by::Scene&) {
        if (fill) fill();
    });
}

void ShellTest::Open(const std::string& name) {
    engine->LoadSceneNow(name);
}

std::string ShellTest::Active() const {
    return engine->activeScene().name();
}

void ShellTest::PressBack() {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
}

// rfind with position 0 matches only at the start of a line, and the prefix is 7 characters long:
// "scene: menu" gives "menu".
std::vector<std::string> ShellTest::ScenesLogged() const {
    std::vector<std::string> out;
    for (const std::string& line : Debug::Captured())
        if (line.rfind("scene: ", 0) == 0) out.push_back(line.substr(7));
    return out;
}

GameObject* ShellTest::Named(const std::string& name) {
    return GameObject::Find(name);
}

namespace {
// Parents the button to the popup's root, so it belongs to the popup's hierarchy.
Button* MakeButton(GameObject& root, const std::string& name) {
    GameObject* go = GameObject::Create(name, &root.transform());
    go->AddComponent<RectTransform>();
    return go->AddComponent<Button>();
}
}  // namespace

Template ShellTest::ConfirmTemplate() {
    return Template("confirm", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        auto* m = root.AddComponent<ConfirmManager>();
        GameObject* label = GameObject::Create("caption", &root.transform());
        label->AddComponent<RectTransform>();
        m->caption = label->AddComponent<Text>();
        m->btnYes = MakeButton(root, "yes");
        m->btnNo = MakeButton(root, "no");
        // The buttons do nothing until wired here, which is why tests can answer through
        // onClick.Invoke(). The listeners hold a plain pointer to the manager on the root above
        // them.
        m->btnYes->onClick.AddListener([m] { m->Confirm(); });
        m->btnNo->onClick.AddListener([m] { m->Cancel(); });
    });
}

Template ShellTest::ExitTemplate() {
    return Template("exit", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<ExitManager>();
    });
}

Template ShellTest::HowToTemplate() {
    return Template("howto", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<HowToPlay>();
    });
}

}  // namespace by::test
