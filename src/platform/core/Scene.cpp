/*
 * Owns a scene's objects in one flat vector, while the parent and child links live in their
 * transforms. Callers get raw pointers that stay owned here. Adopt and Release move ownership
 * between scenes and keep each object's scene_ pointer in step with the vector that holds it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace by {

Scene::~Scene() {
    Clear();
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (const auto& g : objects_) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& g : objects_)
        if (!g->transform().parent()) out.push_back(g.get());
    return out;
}

GameObject* Scene::FindByName(const std::string& name, bool includeInactive) const {
    for (const auto& g : objects_) {
        // With duplicate names the earliest entry that passes the activity test wins.
        if (g->name() == name && (includeInactive || g->activeInHierarchy())) return g.get();
    }
    return nullptr;
}

void Scene::Clear() {
    // Components reach their objects in destructors; drop components first.
    for (auto& g : objects_) g->components_.clear();
    objects_.clear();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    objects_.push_back(std::move(go));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    // Keeps the order of the rest but shifts them and invalidates iterators, so nothing may be
    // released while looping over objects_.
    objects_.erase(it);
    out->scene_ = nullptr;
    return out;
}

}  // namespace by
