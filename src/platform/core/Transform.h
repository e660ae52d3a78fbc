#pragma once
#include <string>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace by {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.normalized();
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const {
        return Quaternion::Inverse(rotation()) * d;
    }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 eulerDeg, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    Transform& root();
    // worldPositionStays keeps the world position, rotation and (as far as it can) scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c" through children.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    // This object and all its descendants, depth first in child order.
    std::vector<GameObject*> Hierarchy() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Grows on every change of this transform or of any ancestor's; lets caches (colliders,
    // renderers) tell whether a world matrix moved since they last looked.
    unsigned long version() const;

    // The transforms changed since the last ClearTouched, each once (a change of a parent also
    // moves its children: those are not listed), over as many frames as it takes: the physics
    // world's sync looks at these instead of every transform. A transform freed while listed
    // leaves a null in its place. Past a few thousand changes the list stops and
    // TouchedOverflowed() says so: then everything must be looked at.
    static const std::vector<const Transform*>& Touched();
    static bool TouchedOverflowed();
    static void ClearTouched();

  private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    unsigned long localVersion_ = 0;
    unsigned long touchedEpoch_ = 0;  // the list's epoch in which it was last listed
    size_t touchedSlot_ = 0;          // where on the list, in that epoch
    unsigned long parentChanges_ = 0;
    // localToWorldMatrix as of version() cachedVersion_: the renderer and the physics ask for
    // thousands of them a frame, and almost none has changed.
    mutable Matrix4x4 cachedMatrix_;
    mutable unsigned long cachedVersion_ = 0;
    mutable bool cached_ = false;
};

}  // namespace by
