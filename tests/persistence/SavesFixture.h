#pragma once
#include <string>
#include <vector>

#include "tests/support/EditingFixture.h"

namespace by {
class ObjectManager;
class Saves;
}  // namespace by

namespace by::test {

// The running world scene (flat, the patch made) with its saves and object catalogue, and
// helpers to look at the save files and the messages on screen.
class SavesTest : public EditingTest {
  protected:
    void SetUp() override;

    std::string WorldFile() const { return dataDir() + "/obdata.txt"; }
    std::string ObjectsFile() const { return dataDir() + "/npcdata.txt"; }
    static std::string Read(const std::string& path);
    static void Write(const std::string& path, const std::string& text);
    // The texts of the message labels on the canvas now.
    static std::vector<std::string> Messages();
    static bool Shown(const std::string& message);
    // Every record of the log as text, in order.
    std::vector<std::string> LogLines() const;
    bool LoadButtonClickable() const;

    Saves* saves = nullptr;
    ObjectManager* objects = nullptr;
};

}  // namespace by::test
