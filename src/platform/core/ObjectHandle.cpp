#include "platform/core/ObjectHandle.h"

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"

namespace by {

namespace {

std::shared_ptr<const char>& Made(std::shared_ptr<const char>& life) {
    // The token is made lazily: most objects never get a handle, and a handle made on another
    // thread would race the main thread over it.
    if (!MainThread::IsMainThread())
        throw std::logic_error("an ObjectHandle is made on the main thread only");
    if (!life) life = std::make_shared<const char>('\0');
    return life;
}

}  // namespace

ObjectHandle::ObjectHandle(const GameObject* object) {
    if (!object) return;
    life_ = Made(object->life_);
    object_ = object;
}

ObjectHandle::ObjectHandle(const Component* component) {
    if (!component) return;
    life_ = Made(component->life_);
    component_ = component;
}

bool ObjectHandle::alive() const {
    // While the token lives, so does the memory it belongs to: the pointers may be read.
    if (!bound() || life_.expired()) return false;
    if (object_) return !object_->destroyed();
    return !component_->destroyed() && !component_->gameObject().destroyed();
}

}  // namespace by
