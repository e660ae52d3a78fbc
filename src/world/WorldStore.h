#pragma once
#include <string>

namespace by {

// What the world core asks of the components that keep worlds in files and bring in prebuilt
// ones. They sit on the core's scene object, which is where the core finds them, so the core
// needs no knowledge of file formats.
class WorldStore {
  public:
    virtual ~WorldStore() = default;
    // The world file and the objects file into this folder.
    virtual void SaveData(const std::string& path) = 0;
    // The saved world from the data folder, into a world that was just reset.
    virtual void LoadData() = 0;
};

class StructureImport {
  public:
    virtual ~StructureImport() = default;
    // The shipped structure into a world that was just reset.
    virtual void AddStructure() = 0;
    // The builder template the same way.
    virtual void AddCubesBuilder() = 0;
};

}  // namespace by
