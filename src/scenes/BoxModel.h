#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace by {

class GameObject;
class Transform;

// A model of boxes in named parts, read from assets/models/objects/<name>.json (written by
// tools/make_object_models.cpp):
//
//   {"source": "...",                        optional: what made the file
//    "parts": [{"name": "Body",               unique
//               "parent": null,              a part's name, or null / left out for the root
//               "pivot": [x, y, z],          the point it turns about, from its parent's pivot
//               "boxes": [{"min": [x, y, z], "max": [x, y, z],   from the pivot
//                          "color": "#rrggbb",                   a flat colour, or
//                          "atlas": [column, row]}]}]}           an atlas cell on every face
//
// Units are blocks. A model stands on y = 0, faces +z and is centred on x = z = 0; exactly one
// part has no parent. Meshes are made once, when the file is read, and shared by every copy
// built from it: callers must not change them.
class BoxModel {
  public:
    struct Box {
        Vector3 min, max;  // from the part's pivot
        Color color = Color::white();
        bool textured = false;  // faces show the atlas cell instead of the colour
        int column = 0, row = 0;
    };
    struct Part {
        std::string name;
        int parent = -1;  // index in parts(), always before this part; -1 for the root
        Vector3 pivot;    // from the parent's pivot (the model's origin for the root)
        std::vector<Box> boxes;
    };

    // What a file may hold; more is refused, so a broken or hostile file cannot make the game
    // build a huge mesh.
    static constexpr int kMaxParts = 64;
    static constexpr int kMaxBoxes = 1024;
    static constexpr float kMaxCoordinate = 64.0f;
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Reads assets/models/objects/<name>.json; a name is lower-case letters, digits and
    // underscores. On failure: nothing, and error names the file and what is wrong with it.
    static std::optional<BoxModel> LoadAsset(const std::string& name, std::string& error);
    // The same from text; file is only used in the error.
    static std::optional<BoxModel> Parse(const std::string& text, const std::string& file,
                                         std::string& error);
    static std::string AssetPath(const std::string& name);

    const std::string& name() const { return name_; }
    // Parents before their children, otherwise in the file's order; the root first.
    const std::vector<Part>& parts() const { return parts_; }
    int FindPart(const std::string& partName) const;  // -1 when there is none
    // A part's pivot in the model's frame, at rest.
    Vector3 PivotInModel(int part) const;
    int boxCount() const;

    // The box around every box of every part, at rest, in the model's frame.
    by::Bounds Bounds() const { return bounds_; }
    // A part's boxes of one kind in the part's frame (about its pivot); null when it has none.
    // Each box is 24 vertices (four a face, faces flat) and 12 triangles, in the part's order.
    // Flat boxes carry vertex colours; textured boxes carry atlas coordinates.
    const MeshPtr& PartMesh(int part, bool textured) const;
    // Every box of the model at rest in one mesh, in the model's frame, parts in order:
    // the extents placement and colliders go by. Vertex colours (textured boxes white) and
    // atlas coordinates (flat boxes at 0, 0).
    const MeshPtr& MergedMesh() const { return merged_; }

    // One child object per part under root (the root part straight under it), named as the
    // part, at its pivot, nested as the parts are. A part's flat boxes are drawn on it with
    // the colours material (MaterialKind::VertexColor); its textured boxes with the atlas
    // material, on the part itself or, when it has flat boxes too, on a child named
    // "<part> atlas". Returns the root part's object.
    GameObject* BuildUnder(Transform& root, const MaterialPtr& colours,
                           const MaterialPtr& atlas) const;

  private:
    void MakeMeshes();

    std::string name_;
    std::vector<Part> parts_;
    std::vector<MeshPtr> flatMeshes_, texturedMeshes_;
    MeshPtr merged_;
    by::Bounds bounds_;
};

}  // namespace by
