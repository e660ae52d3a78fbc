/*
 * Gives the save tests their view from outside: raw file contents, the message labels on the
 * canvas, the change log as text and the state of the load button. SetUp finds the scene's Saves
 * component and object catalogue once the base fixture has run.
 */
#include "tests/persistence/SavesFixture.h"

#include <fstream>
#include <sstream>

#include "editing/ObjectManager.h"
#include "persistence/Saves.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "world/GameCore.h"

namespace by::test {

void SavesTest::SetUp() {
    EditingTest::SetUp();
    saves = core->gameObject().GetComponent<Saves>();
    ASSERT_NE(saves, nullptr);
    objects = ObjectManager::instance;
    ASSERT_NE(objects, nullptr);
}

// A missing file reads as an empty string, just like an empty one. Binary mode keeps line ends as
// they are.
std::string SavesTest::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void SavesTest::Write(const std::string& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the next call reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> SavesTest::Messages() {
    std::vector<std::string> out;
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return out;
    for (int i = 0; i < canvas->transform().childCount(); ++i) {
        GameObject& child = canvas->transform().GetChild(i)->gameObject();
        if (child.name() != "message(Clone)") continue;
        if (auto* text = child.GetComponentInChildren<Text>(true)) out.push_back(text->text);
    }
    return out;
}

// Compares the whole text, so "objects load error" does not count as "load error".
bool SavesTest::Shown(const std::string& message) {
    for (const std::string& m : Messages())
        if (m == message) return true;
    return false;
}

std::vector<std::string> SavesTest::LogLines() const {
    std::vector<std::string> out;
    for (const Change& c : editor->changes) {
        std::ostringstream s;
        // int() makes block and rot print as numbers even when they are byte types.
        s << c.pos.x << ' ' << c.pos.y << ' ' << c.pos.z << ' ' << c.chunk.x << ' ' << c.chunk.y
          << ' ' << int(c.block) << ' ' << int(c.rot);
        out.push_back(s.str());
    }
    return out;
}

bool SavesTest::LoadButtonClickable() const {
    GameObject* button = nullptr;
    // The last entry of the list is the one looked at; an empty list counts as not clickable.
    for (GameObject* b : saves->load_buttons) button = b;
    if (!button) return false;
    return button->GetComponent<Selectable>()->interactable;
}

}  // namespace by::test
