#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/WorldFile.h"
#include "platform/core/Component.h"
#include "world/WorldStore.h"

namespace by {

class ChangeLog;
class GameCore;
class GameObject;

// Writes the world to two text files in a folder, the world file "/obdata.txt" (settings,
// player, change log) and the objects file "/npcdata.txt" (placed objects and characters),
// and reads them back into a world that was just reset. Each file is replaced whole or not at
// all, the previous one kept as ".bak"; a damaged world file is answered with its backup.
// Sits on the world core's scene object; the load buttons are clickable while a save exists.
class Saves : public Component, public WorldStore {
  public:
    static constexpr const char* kWorldFile = "/obdata.txt";
    static constexpr const char* kObjectsFile = "/npcdata.txt";

    std::vector<GameObject*> load_buttons;

    void Awake() override;
    void SaveData(const std::string& path) override;
    void LoadData() override;
    // A world file's lines (settings, player, changes) into the world, up to the first bad
    // line, which is logged; false when there was one.
    bool ReadBlocksFromArray(const std::vector<std::string_view>& lines);
    // An objects file's lines into the world, each placed as saved, up to the first bad line.
    bool ReadNPCsFromArray(const std::vector<std::string_view>& lines);

    // Whether the data folder holds a save to load (or its backup).
    static bool HasSave();
    void SetLoadButtons(bool clickable);

  private:
    GameCore* Core() const;
    ChangeLog* Log() const;
    void ApplyWorld(const WorldRead& read);
    void ApplyObjects(const ObjectsRead& read);
    std::optional<std::string> WorldText() const;
    std::string ObjectsText() const;
    // Reads the world file of the data folder, or its backup when it is damaged; which one
    // gave the world.
    bool LoadWorld(const std::string& folder);
    void LoadObjects(const std::string& file);
};

}  // namespace by
