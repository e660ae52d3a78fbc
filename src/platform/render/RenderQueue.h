#pragma once
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace by {

class MeshRenderer;

// One object to draw this frame: its mesh, material and placement.
struct RenderItem {
    const MeshRenderer* renderer = nullptr;
    MeshPtr mesh;
    MaterialPtr material;
    Matrix4x4 localToWorld;
    Bounds worldBounds;
    bool boundsKnown = true;  // false for meshes whose bounds were never computed
    float distance = 0.0f;    // from the camera to the centre of worldBounds
};

// Whether a material is blended over what lies behind it instead of hiding it.
bool IsBlended(const Material& m);

// Every active mesh display of the loaded scenes with a mesh to draw and a material.
std::vector<RenderItem> CollectRenderables();

// What a camera draws: the solid objects first (in scene order), then the blended ones from
// the farthest to the nearest, each object whole. Objects outside the view are left out.
struct RenderQueue {
    std::vector<RenderItem> opaque;
    std::vector<RenderItem> transparent;
    int culled = 0;

    static RenderQueue Build(const std::vector<RenderItem>& items, const Frustum& view,
                             Vector3 cameraPosition);
};

// The items that throw shadows into a light's volume.
std::vector<RenderItem> ShadowCasters(const std::vector<RenderItem>& items,
                                      const Frustum& lightVolume);

}  // namespace by
