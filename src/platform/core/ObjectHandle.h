#pragma once
#include <memory>

namespace by {

class Component;
class GameObject;

// A reference to a scene object or a component that can tell whether it is still there.
// Made on the main thread (objects are not to be touched elsewhere); copies may then travel
// through other threads, for example in a call posted back with MainThread::Post, but only the
// main thread asks alive().
class ObjectHandle {
  public:
    ObjectHandle() = default;
    explicit ObjectHandle(const GameObject* object);
    explicit ObjectHandle(const Component* component);

    // Whether the handle was made for an object at all (an empty handle stands for none).
    bool bound() const { return object_ != nullptr || component_ != nullptr; }
    // True while the object exists and is not being destroyed: an object from its Destroy
    // call on, a component from the moment it goes or its object is. An empty handle is
    // never alive. Main thread only.
    bool alive() const;

  private:
    std::weak_ptr<const char> life_;
    const GameObject* object_ = nullptr;
    const Component* component_ = nullptr;
};

}  // namespace by
