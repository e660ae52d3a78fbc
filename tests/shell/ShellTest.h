#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "tests/support/TestEngine.h"

namespace by {
class GameObject;
}

namespace by::test {

// An engine with a build list of empty scenes by name (each may get extra contents), the
// back key, and small popup templates built as the shell's templates are.
class ShellTest : public EngineTest {
  protected:
    void SetUp() override;

    // Registers an empty scene; fill runs when it is built.
    void Scene(const std::string& name, std::function<void()> fill = {});
    // Loads a scene now, as the start of a run does.
    void Open(const std::string& name);
    std::string Active() const;
    // The back key down for one frame, then up for one.
    void PressBack();
    // The scene names of the "scene: " lines of the log, in order.
    std::vector<std::string> ScenesLogged() const;
    static GameObject* Named(const std::string& name);

    static Template ConfirmTemplate();  // ConfirmManager with caption, yes and no buttons
    static Template ExitTemplate();     // ExitManager
    static Template HowToTemplate();    // HowToPlay on the popup, to close it
};

}  // namespace by::test
