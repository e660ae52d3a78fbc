/*
 * Sets up block editing in a world: the meshes and materials of its markers, the crosshair, the
 * editing components and the buttons that drive them. BuildEditing makes the crosshair first,
 * because the editor and the builder both keep a pointer to it, then the components, and last the
 * buttons, whose click handlers call those components. The marker frame and the corner cube are
 * both put together from AddBox. Sizes, colours and positions come from the editing settings.
 */
#include "scenes/GameEditing.h"

#include <memory>
#include <vector>

#include "editing/AddDelCubes.h"
#include "editing/AimCube.h"
#include "editing/AimCursor.h"
#include "editing/MyBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/EditingSettings.h"
#include "ui/ModeButtonLook.h"
#include "ui/StayOnTop.h"

namespace by {

namespace {

namespace es = editing_settings;

// A box from lo to hi as 12 triangles, wound clockwise seen from outside.
void AddBox(Vector3 lo, Vector3 hi, std::vector<Vector3>& v, std::vector<uint32_t>& t) {
    // Corners 0 to 3 go round the low z face and 4 to 7 round the high z face in the same order,
    // so corner i + 4 lies straight behind corner i.
    const Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                          {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                          {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Each face's corners in clockwise order seen from outside (left-handed, y up, z forward).
    static const int faces[6][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {3, 7, 6, 2},
                                    {0, 1, 5, 4}, {1, 2, 6, 5}, {4, 7, 3, 0}};
    // Each face gets four vertices of its own, 24 per box, so that faces meeting at an edge share
    // no normals and keep their sharp look. The indices count on from base, which lets several
    // boxes go into one mesh.
    for (const auto& f : faces) {
        auto base = static_cast<uint32_t>(v.size());
        for (int i : f) v.push_back(c[i]);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) t.push_back(base + i);
    }
}

// The twelve edges of a cube a hair larger than a block, as thin bars: a frame that shows the
// aimed block without hiding it.
MeshPtr MakeFrameMesh() {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    // With an outset of 0.004 the edges lie 0.504 from the middle, and a half-width of 0.018 makes
    // each bar reach from 0.486 to 0.522.
    const float h = 0.5f + es::marker_outset;
    const float w = es::marker_edge;
    // Three directions with four parallel edges each give the twelve bars.
    for (int axis = 0; axis < 3; ++axis) {
        for (float a : {-h, h}) {
            for (float b : {-h, h}) {
                Vector3 lo, hi;
                // Lets the axis number pick the component, which needs x, y and z to lie one after
                // another in Vector3.
                float* l = &lo.x;
                float* u = &hi.x;
                // The two axes across the bar: for axis 1 (y) they are 2 (z) and 0 (x).
                int i1 = (axis + 1) % 3, i2 = (axis + 2) % 3;
                // Lengthened by w at both ends, so the bars fill the cube's corners instead of
                // leaving notches.
                l[axis] = -h - w, u[axis] = h + w;
                l[i1] = a - w, u[i1] = a + w;
                l[i2] = b - w, u[i2] = b + w;
                AddBox(lo, hi, v, t);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "block frame";
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// The cube is centred on its own origin, so the object's position is the cube's middle.
MeshPtr MakeCubeMesh(float half) {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    AddBox({-half, -half, -half}, {half, half, half}, v, t);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "corner cube";
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

MaterialPtr MakeMaterial(const char* name, MaterialKind kind, Color color) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->kind = kind;
    m->color = color;
    // Markers are aids for the player and not part of the world, so they throw no shadow on the
    // blocks.
    m->castShadows = false;
    return m;
}

GameObject* BuildAimMarker() {
    GameObject* marker = GameObject::Create("aim_marker");
    marker->AddComponent<MeshFilter>()->mesh = MakeFrameMesh();
    marker->AddComponent<MeshRenderer>()->material =
        MakeMaterial("block frame", MaterialKind::Unlit, es::marker_color);
    return marker;
}

// A see-through cube at a builder corner, which the nudge keys move.
Template MakeCornerTemplate() {
    // Twice the outset makes the half side 0.508, just outside a block's faces at 0.5, so the two
    // surfaces do not flicker through each other.
    MeshPtr mesh = MakeCubeMesh(0.5f + es::marker_outset * 2.0f);
    MaterialPtr material =
        MakeMaterial("builder corner", MaterialKind::Transparent, es::corner_color);
    // The lambda keeps shared pointers to the mesh and the material, so they outlive this function
    // and every object it fills uses the same pair.
    return Template("aim_cube", [mesh, material](GameObject& root) {
        root.AddComponent<MeshFilter>()->mesh = mesh;
        root.AddComponent<MeshRenderer>()->material = material;
        root.AddComponent<AimCube>();
    });
}

// A white cross over a wider dark one, so the aim point reads on sky, water and snow.
Image* BuildCrosshair(Transform& parent) {
    Place centre = Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {es::crosshair_size, es::crosshair_size});
    Image* outline = UiBuilder::MakeIcon(&parent, "crosshair_outline", centre,
                                         Icon::CrosshairOutline, es::crosshair_shade);
    // Neither image may catch the pointer, or the middle of the screen would block touches and
    // clicks meant for what lies beneath.
    outline->raycastTarget = false;
    Image* cross = UiBuilder::MakeIcon(&parent, "crosshair", centre, Icon::Crosshair, Style::kText);
    cross->raycastTarget = false;
    // Only the white cross is handed on; changes made through img_crosshair leave the outline
    // alone.
    return cross;
}

// Anchored to the lower-right corner, so a negative x moves the button left and a positive y moves
// it up.
Button* IconButton(Transform* parent, const char* name, Vector2 centre, Icon icon) {
    const float side = Style::kIconButton * 0.9f;
    return UiBuilder::MakeButton(parent, name, Place::At({1, 0}, centre, {side, side}), "", icon,
                                 Style::kControl);
}

// Anchored to the upper-right corner, so both offsets are negative to bring the button into the
// screen.
Button* TopButton(Transform* parent, const char* name, Vector2 centre, Icon icon) {
    const float side = Style::kIconButton * 0.8f;
    return UiBuilder::MakeButton(parent, name, Place::At({1, 1}, centre, {side, side}), "", icon,
                                 Style::kControl);
}

void BuildEditButtons(Transform& runningPanel, AddDelCubes& editor, MyBuilder& builder) {
    // Above the look area like the panel's other buttons.
    RectTransform* group = UiBuilder::MakeElement(&runningPanel, "edit_controls", Place::Fill());
    group->gameObject().AddComponent<StayOnTop>();
    Transform* g = &group->transform();
    // The thumb's buttons stand beside jump and fly, and trade sides with them when the
    // controls are mirrored.
    Transform* thumb = g;
    // The steering panel must already be a child of the running panel when this runs; if none is
    // found, the thumb's buttons stay in the edit_controls group.
    for (int i = 0; i < runningPanel.childCount(); ++i)
        if (runningPanel.GetChild(i)->gameObject().name() == "pnl_steering")
            thumb = runningPanel.GetChild(i);
    // The handlers copy these pointers, so the editor and the builder must live as long as the
    // buttons.
    AddDelCubes* e = &editor;
    MyBuilder* b = &builder;
    IconButton(thumb, "btn_delete", es::delete_button, Icon::Delete)->onClick.AddListener([e] {
        e->DelCube();
    });
    IconButton(thumb, "btn_rotate", es::rotate_button, Icon::Rotate)->onClick.AddListener([e] {
        e->RotateCube();
    });
    IconButton(thumb, "btn_corner", es::corner_button, Icon::Corner)->onClick.AddListener([b] {
        b->PlaceCorner();
    });
    TopButton(g, "btn_redo", es::redo_button, Icon::Redo)->onClick.AddListener([e] { e->Redo(); });
    TopButton(g, "btn_undo", es::undo_button, Icon::Undo)->onClick.AddListener([e] { e->Undo(); });
    Button* mode = TopButton(g, "btn_edit_mode", es::edit_mode_button, Icon::Edit);
    mode->onClick.AddListener([b] { b->ToggleEditMode(); });
    auto* look = mode->gameObject().AddComponent<ModeButtonLook>();
    look->image = mode->gameObject().GetComponent<Image>();
    // The same colour the button was made with, so switching the mode off brings back its first
    // look.
    look->off = Style::kControl;
    look->on = es::mode_on_color;
}

}  // namespace

void BuildEditing(GameObject& world, Transform& runningPanel) {
    Image* crosshair = BuildCrosshair(runningPanel);
    AddDelCubes* editor = world.GetComponent<AddDelCubes>();
    // An editor already on the world object is reused, but the builder and the cursor below are
    // added without a check, so this is to be called once per world.
    if (!editor) editor = world.AddComponent<AddDelCubes>();
    editor->img_crosshair = crosshair;
    editor->ray_length = es::ray_length;
    editor->add_distance = es::add_distance;
    editor->force = es::push_force;

    MyBuilder* builder = world.AddComponent<MyBuilder>();
    builder->aim_cube = MakeCornerTemplate();
    builder->img_crosshair = crosshair;
    builder->ray_length = es::ray_length;

    AimCursor* cursor = world.AddComponent<AimCursor>();
    cursor->aim_object = &BuildAimMarker()->transform();
    // The frame mesh is centred on its origin, hence the shift by half a block on each axis.
    cursor->adjust = {0.5f, 0.5f, 0.5f};  // the frame's middle on the cell's middle

    BuildEditButtons(runningPanel, *editor, *builder);
}

}  // namespace by
