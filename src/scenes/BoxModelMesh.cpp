/*
 * Turns a model's boxes into render meshes and scene objects. MakeMeshes builds for each part one
 * mesh of its flat-coloured boxes and one of its atlas boxes, plus a merged mesh of the whole
 * model that also gives the bounds. BuildUnder then hangs the part meshes on a tree of objects
 * that follows the parts' parents. It needs MakeMeshes to have run and parents to stand before
 * their children in the part list.
 */
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/BoxModel.h"

namespace by {

namespace {

// A box face as seen from outside: its outward normal and the directions that look right and
// up there. Left-handed, so right x up points into the box.
struct FaceAxes {
    Vector3 normal, right, up;
};
constexpr FaceAxes kFaces[6] = {
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // front
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // the +x side
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // the -x side
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top, the front up
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},  // bottom
};

constexpr int kAtlasCells = 16;
// Half a texel of the 256-pixel atlas, so the faces never sample the next cell.
constexpr float kCellInset = 0.5f / 256.0f;

struct MeshLists {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    // Each face: its corners bottom-left, top-left, top-right, bottom-right as seen from
    // outside, so the two triangles turn clockwise from the front.
    void Add(const BoxModel::Box& box, Vector3 offset) {
        Vector3 centre = (box.min + box.max) * 0.5f + offset, half = (box.max - box.min) * 0.5f;
        // A flat-coloured box keeps these zeros, so its corners all sit at (0, 0) and the uv list
        // stays as long as the vertex list.
        float u0 = 0, v0 = 0, side = 0;
        if (box.textured) {
            // Column 3 starts at 3/16 + 0.5/256, about 0.1895, and with a side of 0.0586 ends near
            // 0.2480, half a texel short of the cell's edge at 0.25.
            u0 = static_cast<float>(box.column) / kAtlasCells + kCellInset;
            v0 = static_cast<float>(box.row) / kAtlasCells + kCellInset;
            side = 1.0f / kAtlasCells - 2 * kCellInset;
        }
        Color colour = box.textured ? Color::white() : box.color;
        // The magnitude drops the axis's sign, which f.right and f.up then bring back: right (-1,
        // 0, 0) with half (2, 1, 1) gives 2, so r is (-2, 0, 0).
        auto along = [&](Vector3 axis) {
            return Vector3::Scale(axis, half).magnitude();  // the half size along one axis
        };
        for (const FaceAxes& f : kFaces) {
            Vector3 mid = centre + Vector3::Scale(f.normal, half);
            Vector3 r = f.right * along(f.right), u = f.up * along(f.up);
            // Indices count on from the vertices already listed, so many boxes fit in one mesh; a
            // box adds 24 vertices and 36 indices.
            auto first = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(), {mid - r - u, mid - r + u, mid + r + u, mid + r - u});
            uv.insert(uv.end(),
                      {{u0, v0}, {u0, v0 + side}, {u0 + side, v0 + side}, {u0 + side, v0}});
            for (int i = 0; i < 4; ++i) {
                normals.push_back(f.normal);
                colors.push_back(colour);
            }
            triangles.insert(triangles.end(),
                             {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }

    // Moves the lists out, so it serves once per MeshLists. Without triangles it gives null, which
    // callers must test for.
    MeshPtr Make(const std::string& name) {
        if (triangles.empty()) return nullptr;
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

void Draw(GameObject& go, const MeshPtr& mesh, const MaterialPtr& material) {
    go.AddComponent<MeshFilter>()->mesh = mesh;
    go.AddComponent<MeshRenderer>()->material = material;
}

}  // namespace

void BoxModel::MakeMeshes() {
    flatMeshes_.clear();
    texturedMeshes_.clear();
    MeshLists all;
    for (size_t i = 0; i < parts_.size(); ++i) {
        MeshLists flat, textured;
        // Part meshes stay relative to their part's pivot, because the part's object carries the
        // position; the merged mesh has no such objects and needs the summed pivots.
        Vector3 at = PivotInModel(static_cast<int>(i));
        for (const Box& b : parts_[i].boxes) {
            (b.textured ? textured : flat).Add(b, Vector3::zero());
            all.Add(b, at);
        }
        std::string meshName = name_ + "/" + parts_[i].name;
        // Null results are pushed too, so one index fits parts_ and both mesh lists.
        flatMeshes_.push_back(flat.Make(meshName));
        texturedMeshes_.push_back(textured.Make(meshName + " atlas"));
    }
    merged_ = all.Make(name_);
    bounds_ = merged_ ? merged_->bounds() : by::Bounds{};
}

const MeshPtr& BoxModel::PartMesh(int part, bool textured) const {
    static const MeshPtr kNone;
    if (part < 0 || part >= static_cast<int>(parts_.size())) return kNone;
    return (textured ? texturedMeshes_ : flatMeshes_)[static_cast<size_t>(part)];
}

GameObject* BoxModel::BuildUnder(Transform& root, const MaterialPtr& colours,
                                 const MaterialPtr& atlas) const {
    std::vector<GameObject*> made;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        Transform* parent = part.parent < 0 ? &root : &made[part.parent]->transform();
        GameObject* go = GameObject::Create(part.name, parent);
        go->transform().SetLocalPosition(part.pivot);
        made.push_back(go);
        const MeshPtr& flat = flatMeshes_[i];
        const MeshPtr& textured = texturedMeshes_[i];
        if (flat) Draw(*go, flat, colours);
        // An object here carries one mesh and one material, so a part with both kinds puts its
        // atlas mesh on a child object.
        if (textured)
            Draw(flat ? *GameObject::Create(part.name + " atlas", &go->transform()) : *go, textured,
                 atlas);
    }
    // The root part is first in the list, so this is the object that holds the whole model.
    return made.front();
}

}  // namespace by
