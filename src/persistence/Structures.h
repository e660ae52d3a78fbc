#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "world/WorldStore.h"

namespace by {

class ChangeLog;
class GameCore;

// Starts a fresh world with prebuilt content: a name-table voxel export, or a world shipped
// in the save format with its objects, or a builder template whose child cubes are named
// after blocks. Each becomes records of the change log, which the chunks apply as they are
// made. Sits on the world core's scene object and does nothing on its own.
class Structures : public Component, public StructureImport {
  public:
    // Shipped text assets by their names under assets/ (empty: none).
    std::string qef_u_data_file;
    std::string changes_data_file;
    std::string npc_data_file;
    Template cubesBuilderPfb;
    int x_off = 0;
    int z_off = 0;

    void AddStructure() override;
    void AddQubicleStructure();
    void AddMyStructure();
    void AddCubesBuilder() override;

  private:
    GameCore* Core() const;
    ChangeLog* Log() const;
};

// The builder template's import, shared with CubesBuilder: a copy of the template at the
// origin, one record per direct child at its cell (rounded down) one above the flat centre,
// named block by the child's name; the copy goes again. How many records were made.
size_t ImportBuilderTemplate(const Template& builder, GameCore& core, ChangeLog& log);

}  // namespace by
