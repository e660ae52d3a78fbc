/*
 * Connects animation values to live scene objects. A track's path is split once into names and
 * resolved down the child tree to a Transform, whose properties are then read or written by kind.
 * Position, rotation and scale go straight to the transform, while colour and alpha go to a
 * ColorTarget if the object has one and otherwise to its mesh material. Material writes pass
 * through OwnMaterials, which swaps in a private copy first.
 */
#include "platform/anim/detail/PoseAccess.h"

#include <algorithm>
#include <memory>

#include "platform/anim/ColorTarget.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace by::anim {

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    // For "a/b" start goes 0, 2, 4 and the loop ends once it is past the size. Empty names are
    // dropped, so "/a//b/" gives the same two parts.
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

Transform* ResolvePath(Transform& root, const std::vector<std::string>& parts) {
    Transform* cur = &root;
    for (const std::string& name : parts) {
        Transform* next = nullptr;
        for (Transform* c : cur->children()) {
            // Destroyed children can still be in the list and are passed over, so a living one of
            // the same name is found. Among living namesakes the first wins.
            if (!c->gameObject().destroyed() && c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

Material* OwnMaterials::For(MeshRenderer& renderer) {
    if (!renderer.material) return nullptr;
    // Compares pointers, not contents. If other code gives the renderer a new material later, that
    // one is not in the list and gets a copy of its own. Holding the copies also keeps their
    // addresses from being reused.
    bool own = std::any_of(copies_.begin(), copies_.end(),
                           [&](const MaterialPtr& m) { return m == renderer.material; });
    if (!own) {
        renderer.material = std::make_shared<Material>(*renderer.material);
        copies_.push_back(renderer.material);
    }
    return renderer.material.get();
}

namespace {

ColorTarget* ColorTargetOf(Transform& t) {
    return t.gameObject().GetComponent<ColorTarget>();
}

// Reading takes the colour from the material as it is, shared or not; a copy is made only on
// writing. The lookup order must match WriteColor, or alpha writes would mix two sources.
bool ReadColor(Transform& t, Color& out) {
    if (ColorTarget* c = ColorTargetOf(t)) {
        out = c->GetColor();
        return true;
    }
    MeshRenderer* r = t.gameObject().GetComponent<MeshRenderer>();
    if (!r || !r->material) return false;
    out = r->material->color;
    return true;
}

void WriteColor(Transform& t, Color c, OwnMaterials& materials) {
    if (ColorTarget* target = ColorTargetOf(t)) {
        target->SetColor(c);
        return;
    }
    if (MeshRenderer* r = t.gameObject().GetComponent<MeshRenderer>()) {
        if (Material* m = materials.For(*r)) m->color = c;
    }
}

}  // namespace

bool ReadProperty(Transform& t, AnimProperty p, AnimValue& out) {
    switch (p) {
        case AnimProperty::LocalPosition:
            out = AnimValue::Of(t.localPosition());
            return true;
        case AnimProperty::LocalRotation:
            out = AnimValue::Of(t.localRotation());
            return true;
        case AnimProperty::LocalScale:
            out = AnimValue::Of(t.localScale());
            return true;
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            Color c;
            if (!ReadColor(t, c)) return false;
            out = p == AnimProperty::Color ? AnimValue::Of(c) : AnimValue::Of(c.a);
            return true;
        }
    }
    return false;
}

void WriteProperty(Transform& t, AnimProperty p, const AnimValue& v, OwnMaterials& materials) {
    switch (p) {
        case AnimProperty::LocalPosition: {
            Vector3 pos = v.vector3();
            Vector3 now = t.localPosition();
            if (pos.x != now.x || pos.y != now.y || pos.z != now.z) t.SetLocalPosition(pos);
            return;
        }
        case AnimProperty::LocalRotation: {
            // Blended quaternions can drift from unit length, so the value is normalized before it
            // is compared and stored.
            Quaternion q = v.quaternion().normalized();
            Quaternion now = t.localRotation();
            if (q.x != now.x || q.y != now.y || q.z != now.z || q.w != now.w) t.SetLocalRotation(q);
            return;
        }
        case AnimProperty::LocalScale: {
            Vector3 s = v.vector3();
            Vector3 now = t.localScale();
            if (s.x != now.x || s.y != now.y || s.z != now.z) t.SetLocalScale(s);
            return;
        }
        case AnimProperty::Color:
            WriteColor(t, v.color(), materials);
            return;
        case AnimProperty::Alpha: {
            Color c;
            // Alpha is one part of a colour, so the present colour is read, its alpha replaced and
            // the whole written back, which keeps red, green and blue. With no colour to read,
            // nothing happens.
            if (!ReadColor(t, c)) return;
            c.a = v.scalar();
            WriteColor(t, c, materials);
            return;
        }
    }
}

}  // namespace by::anim
