#pragma once
#include <string_view>

#include "platform/core/Template.h"

namespace by {

class GameObject;

// The world's prebuilt content: the shipped castle (a name-table voxel export placed in front
// of the start point) and the builder's plot, a template of named cubes, for the structure
// start modes; both made by tools/make_structures.
void BuildStructures(GameObject& world);

// A builder template from its text: one "name x y z" line per cube ("#" comments and blank
// lines skipped), each a child named after its block that keeps itself on its cell.
Template MakeBuilderTemplate(std::string_view text);

}  // namespace by
