/*
 * Creates, copies and removes scene objects by way of the Engine singleton. The Destroy functions
 * ignore null and otherwise hand over to the engine, either queued or at once. The Instantiate
 * overloads share one path: open a construction bracket on the engine, build the root from a
 * template or by cloning, place it, attach it to the requested parent and close the bracket.
 */
#include "platform/core/Object.h"

#include <unordered_map>

#include "platform/core/Engine.h"

namespace by {

void Destroy(GameObject* go) {
    if (go) Engine::Instance().QueueDestroy(go);
}
void Destroy(Component* c) {
    if (c) Engine::Instance().QueueDestroy(c);
}
void DestroyImmediate(GameObject* go) {
    if (go) Engine::Instance().DestroyNow(go);
}
void DestroyImmediate(Component* c) {
    if (c) Engine::Instance().DestroyNow(c);
}

void DontDestroyOnLoad(GameObject* go) {
    Engine::Instance().MoveToPersistent(go);
}

namespace {

GameObject* BuildFromTemplate(const Template& t) {
    if (t.empty()) return nullptr;
    GameObject* root = GameObject::Create(t.name() + "(Clone)");
    t.BuildInto(*root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    Engine& e = Engine::Instance();
    e.BeginConstruction();
    GameObject* root = BuildFromTemplate(t);
    // An empty template gives null here; the function goes on instead of returning, so
    // BeginConstruction still gets its EndConstruction.
    if (root) {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
        // The pose is already in world terms, so SetParent recomputes the local values: world x 5
        // under an unrotated, unscaled parent at x 2 becomes local x 3.
        if (parent) root->transform().SetParent(parent, true);
    }
    e.EndConstruction();
    return root;
}

GameObject* Instantiate(const Template& t, Transform* parent, bool instantiateInWorldSpace) {
    Engine& e = Engine::Instance();
    e.BeginConstruction();
    GameObject* root = BuildFromTemplate(t);
    if (root && parent) root->transform().SetParent(parent, instantiateInWorldSpace);
    e.EndConstruction();
    return root;
}

GameObject* CloneHierarchy(const GameObject& src, Transform* parent) {
    GameObject* copy = GameObject::Create(src.name());
    copy->SetTag(src.tag());
    copy->layer = src.layer;
    copy->activeSelf_ = src.activeSelf();
    const Transform& st = src.transform();
    Transform& ct = copy->transform();
    ct.SetLocalPosition(st.localPosition());
    ct.SetLocalRotation(st.localRotation());
    ct.SetLocalScale(st.localScale());
    if (parent) ct.SetParent(parent, false);
    for (const auto& c : src.components()) {
        if (c->destroyed()) continue;
        // Clone may return null, and such a component is left out of the copy.
        if (auto cl = c->Clone()) copy->Attach(std::move(cl));
    }
    for (Transform* ch : st.children()) {
        if (!ch->gameObject().destroyed()) CloneHierarchy(ch->gameObject(), &ct);
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent,
                        bool instantiateInWorldSpace) {
    Engine& e = Engine::Instance();
    e.BeginConstruction();
    // Cloned without the parent first, because the parent may be the original itself; attaching
    // the copy early would put it among the children still to be cloned.
    GameObject* copy = CloneHierarchy(original, nullptr);
    copy->SetName(original.name() + "(Clone)");
    if (instantiateInWorldSpace) {
        // The clone has only the original's local values. An original at local x 1 under a plain
        // parent at x 10 stands at world x 11, so the copy is moved there first.
        copy->transform().SetPosition(original.transform().position());
        copy->transform().SetRotation(original.transform().rotation());
    }
    if (parent) copy->transform().SetParent(parent, instantiateInWorldSpace);
    e.EndConstruction();
    return copy;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    Engine& e = Engine::Instance();
    e.BeginConstruction();
    GameObject* copy = CloneHierarchy(original, nullptr);
    copy->SetName(original.name() + "(Clone)");
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    if (parent) copy->transform().SetParent(parent, true);
    e.EndConstruction();
    return copy;
}

}  // namespace by
