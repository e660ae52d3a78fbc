#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace by {

// The objects of one loaded scene. The engine keeps two: the active scene, replaced on
// every scene change, and the scene of objects marked to survive scene changes.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // Every object in creation order (roots and children alike).
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> rootObjects() const;

    GameObject* FindByName(const std::string& name, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : objects_) {
            if (go->pendingDestroy_ || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    // Removes everything without calling hooks; used when the engine shuts down.
    void Clear();

  private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    GameObject* Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject* go);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace by
