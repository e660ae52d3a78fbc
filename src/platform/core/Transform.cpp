/*
 * Keeps position, rotation and scale relative to a parent and derives world values by walking up
 * the parent chain. World setters convert into the parent's space and store local values. Changes
 * made here end in Touch, which stamps the transform from a shared clock and enters it in a list
 * of touched transforms. The stamps tell localToWorldMatrix when its cached matrix is stale; the
 * list lets a reader visit what changed since the last ClearTouched.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace by {

namespace {
// Shared by all transforms and never set back, not even by the run reset; a repeated stamp could
// make an outdated cached matrix look current.
unsigned long g_versionClock = 0;

constexpr size_t kMaxTouched = 8192;
struct TouchedList {
    std::vector<const Transform*> list;
    bool overflowed = false;
    unsigned long epoch = 1;
};
TouchedList& Touches() {
    // Never freed: transforms that outlive the run's statics still look at it when they go.
    static TouchedList& t = *new TouchedList;
    return t;
}
// A fresh run lists nothing; the epoch goes on so no transform counts as listed.
const RunStateReset kTouchedReset{"Transform touches", [] { Transform::ClearTouched(); }};
}  // namespace

// An entry is null if its transform was destroyed after being listed. Once the list has
// overflowed, destroyed transforms are no longer blanked out, so ask TouchedOverflowed first and
// do not follow the entries if it is true.
const std::vector<const Transform*>& Transform::Touched() {
    return Touches().list;
}

bool Transform::TouchedOverflowed() {
    return Touches().overflowed;
}

void Transform::ClearTouched() {
    TouchedList& t = Touches();
    t.list.clear();
    t.overflowed = false;
    // Makes every transform's touchedEpoch_ outdated in one step, so each can be listed again
    // without visiting them all.
    ++t.epoch;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_)
                   : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the scales axis by axis and ignores rotations: a local scale of 2 under a parent
    // of 3 gives 6.
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    localRotation_ =
        parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    // Every change along the chain of parents takes a newer stamp, so an equal version means
    // nothing the matrix is made of has changed.
    const unsigned long v = version();
    if (cached_ && v == cachedVersion_) return cachedMatrix_;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's call fills the parent's own cache, so siblings reuse that matrix instead of
    // rebuilding the chain.
    cachedMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    cachedVersion_ = v;
    cached_ = true;
    return cachedMatrix_;
}

void Transform::Translate(Vector3 d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation, and SetRotation converts the result back to local.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // A squared length below 1e-12 is a distance below 1e-6: too short to give a direction, so the
    // rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Keeps the order of the remaining siblings. No stamp is taken here; SetParent calls Touch
    // once the new parent and local values are set.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: a transform cannot become a child of its own descendant.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;
    // Activity and world pose are read before detaching, because they are worked out through the
    // old parent.
    bool wasActive = owner_->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        // Children live in their parent's scene.
        Scene* target = newParent->owner_->scene_;
        if (target && target != owner_->scene_ && Engine::Exists()) {
            // The whole subtree moves, parents before children, so that no child stays owned by
            // the old scene. An object without a scene has no owner to release it and is skipped.
            for (GameObject* go : Hierarchy()) {
                if (go->scene_) target->Adopt(go->scene_->Release(go));
            }
        }
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ =
            parent_ ? (Quaternion::Inverse(parent_->rotation()) * wr).normalized() : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 becomes local 3. An axis where the parent's
        // scale is 0 keeps the world value, which avoids dividing by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    Touch();
    bool nowActive = owner_->activeInHierarchy();
    // Comes last, so whatever reacts to the change sees the final parent, scene and pose.
    if (wasActive != nowActive) owner_->ActivationChanged(nowActive);
}

std::vector<GameObject*> Transform::Hierarchy() const {
    std::vector<GameObject*> out;
    std::vector<const Transform*> stack{this};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->owner_);
        // Pushed in reverse so the first child is popped first. The result is depth-first: an
        // object, its first child with all its descendants, then the second child.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            // The first living child with the name wins; one being destroyed does not hide a later
            // sibling of the same name.
            if (c->owner_->name() == part && !c->owner_->destroyed()) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    // An empty path has no parts and leaves cur at the start, which gives null and not the
    // transform itself.
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal: of three siblings two remain, so index 2 means last and 5 is cut
    // to 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    // Sibling order does not enter the matrix, but touching puts the reordering on the touched
    // list.
    Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

unsigned long Transform::version() const {
    unsigned long v = 0;
    // Stamps 4 on a child and 9 on its parent give 9; a later change to either takes a stamp above
    // 9.
    for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

// Every change takes a new stamp from one clock, so the newest stamp along a chain of
// parents grows whenever anything on it changes (including a change of parent).
static void TransformTouchImpl(unsigned long& v) {
    v = ++g_versionClock;
}

}  // namespace by

namespace by {
void Transform::Touch() {
    TransformTouchImpl(localVersion_);
    TouchedList& t = Touches();
    // The stamp above is taken on each change, but a transform is listed at most once per epoch.
    // After an overflow nothing more is listed until ClearTouched.
    if (touchedEpoch_ == t.epoch || t.overflowed) return;
    touchedEpoch_ = t.epoch;
    if (t.list.size() < kMaxTouched) {
        touchedSlot_ = t.list.size();
        t.list.push_back(this);
    } else {
        t.overflowed = true;
    }
}

Transform::~Transform() {
    TouchedList& t = Touches();
    // The slot is blanked, not erased, because erasing would shift the entries behind it and make
    // their touchedSlot_ wrong. The epoch test comes first, as a slot from an earlier epoch may
    // now belong to another transform.
    if (touchedEpoch_ == t.epoch && !t.overflowed && touchedSlot_ < t.list.size() &&
        t.list[touchedSlot_] == this)
        t.list[touchedSlot_] = nullptr;
}
}  // namespace by
