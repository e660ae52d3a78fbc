#pragma once
#include <string>

#include "platform/render/Mesh.h"

namespace by {

// Reads a shaped-block model: a Wavefront OBJ subset ("v x y z", "vt u v" and polygons
// "f v/vt ..."), in the game's own frame (left-handed, faces clockwise seen from outside),
// with texture coordinates straight into the block atlas. A vertex is made for each distinct
// position and coordinate pair. Null and a log line when the text is malformed.
MeshPtr ParseShapeModel(const std::string& text, const std::string& name);
// The same for a shipped asset ("models/chair.obj").
MeshPtr LoadShapeModel(const std::string& asset);

}  // namespace by
