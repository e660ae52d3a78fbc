#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace by {

class Texture;

// How a surface is drawn.
enum class MaterialKind {
    Opaque,       // textured, lit, depth written
    Cutout,       // textured, texels below alphaCutoff discarded (leaves, windows, plants)
    Transparent,  // blended after opaque geometry, depth test on, depth write off (water)
    Unlit,        // flat colour (markers)
    VertexColor,  // lit, colour from the mesh's vertex colours times color
};

struct Material {
    std::string name;
    MaterialKind kind = MaterialKind::Opaque;
    std::shared_ptr<Texture> mainTexture;  // null: plain colour
    Color color = Color::white();
    float alphaCutoff = 0.5f;
    bool twoSided = false;
    bool castShadows = true;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace by
