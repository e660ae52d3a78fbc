/*
 * Scene objects are created, switched on and off, given components, sent messages and looked up
 * here. The scene owns each object and the object owns its components, while the engine keeps
 * plain pointers to those components and runs their Awake and OnEnable. A change of active state
 * passes from parent to child, so hooks run on an object before its descendants. An Engine must
 * exist before an object is made, since ids come from it.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace by {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene),
      name_(std::move(name)),
      id_(Engine::Instance().NextObjectId()),
      transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    Engine& e = Engine::Instance();
    Scene* scene = parent ? parent->gameObject().scene() : &e.activeScene();
    GameObject* go = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(scene, name)));
    if (parent) go->transform_.SetParent(parent, false);
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

// Hooks run only if the effective state changes: under an inactive parent, before and after are
// both false, so just the flag is stored.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy();
    activeSelf_ = active;
    bool after = activeInHierarchy();
    if (before != after) ActivationChanged(after);
}

void GameObject::ActivationChanged(bool nowActive) {
    Engine& e = Engine::Instance();
    if (nowActive) {
        e.AwakeObject(*this);
    } else {
        for (auto& c : components_) {
            if (c->destroyed_) continue;
            e.StopRoutines(c.get());
            if (c->enabledCalled_) {
                // Cleared before the hook, so a DestroyNow from inside OnDisable does not call it
                // again.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // Copy: hooks may reparent children.
    std::vector<Transform*> kids = transform_.children();
    for (Transform* ch : kids) {
        GameObject& child = ch->gameObject();
        // A child switched off itself was inactive already and stays so, along with everything
        // below it.
        if (child.activeSelf_) child.ActivationChanged(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine& e = Engine::Instance();
    e.ComponentAttached(raw);
    // This visits all the object's components, but awoken and enabled ones are passed over; during
    // construction the new one is queued until EndConstruction.
    if (activeInHierarchy()) e.AwakeObject(*this);
}

bool GameObject::SendMessage(const std::string& operation) {
    if (!activeInHierarchy()) return false;
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (c->ReceiveMessage(operation)) any = true;
    }
    return any;
}

bool GameObject::BroadcastMessage(const std::string& operation) {
    bool any = SendMessage(operation);
    std::vector<Transform*> kids = transform_.children();
    // The call stands left of || so that later children still get the message after one has
    // handled it.
    for (Transform* ch : kids) any = ch->gameObject().BroadcastMessage(operation) || any;
    return any;
}

GameObject* GameObject::Find(const std::string& name) {
    Engine& e = Engine::Instance();
    if (GameObject* g = e.activeScene().FindByName(name)) return g;
    return e.persistentScene().FindByName(name);
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    Engine& e = Engine::Instance();
    std::vector<GameObject*> out;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (GameObject* g : s->objects()) {
            if (g->tag_ == tag && g->activeInHierarchy()) out.push_back(g);
        }
    }
    return out;
}

}  // namespace by
