#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace by {

// Removal at the end of the current frame (after LateUpdate), and removal now.
void Destroy(GameObject* go);
void Destroy(Component* c);
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);

// Keeps a root object (and its children) alive across scene changes.
void DontDestroyOnLoad(GameObject* go);

// Builds a copy of a template at a world position and rotation, optionally under a parent
// (the world position stays). Returns null for an empty template.
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Builds a copy under parent; with instantiateInWorldSpace false the template's own root
// position, rotation and scale are kept as local values under the parent.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
// A copy of a live object with its children and its copyable components.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// The first active component of type T in the loaded scenes, and all of them.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace by

#include "platform/core/Engine.h"

namespace by {

template <class T>
T* FindObjectOfType(bool includeInactive) {
    Engine& e = Engine::Instance();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        auto found = s->FindComponents<T>(includeInactive);
        if (!found.empty()) return found.front();
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    Engine& e = Engine::Instance();
    std::vector<T*> out = e.activeScene().FindComponents<T>(includeInactive);
    for (T* c : e.persistentScene().FindComponents<T>(includeInactive)) out.push_back(c);
    return out;
}

}  // namespace by
