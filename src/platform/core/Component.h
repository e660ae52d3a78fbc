#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace by {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// A behaviour attached to a scene object. The engine calls the hooks in the frame order:
// fixed steps (FixedUpdate, then physics callbacks), Update, routine steps, LateUpdate,
// then end-of-frame destruction. Awake runs when the object first becomes active (for
// objects built by a scene or a template, once the whole hierarchy is built).
class Component {
  public:
    Component() = default;
    // Copies carry the settings of a component, never its engine bookkeeping.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that leaves a per-frame hook as it is says so the first time it is called,
    // and the engine calls that hook no more: thousands of objects cost nothing a frame.
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixed; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // A copy for duplicating a live object; components that can be copied override this
    // (CloneAs<T> does the work). The default copies nothing and the copy goes without it.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // Messages sent by operation name (GameObject::SendMessage) run these handlers.
    void RegisterMessage(const std::string& name, std::function<void()> handler);
    bool HandlesMessage(const std::string& name) const;
    bool ReceiveMessage(const std::string& name);

    // Starts a routine: it runs at once up to its first co_await, then the engine resumes it
    // once per frame after Update while its wait is over. Routines end with their component
    // and when its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

  protected:
    template <class T>
    static std::unique_ptr<Component> CloneAs(const T& self) {
        return std::make_unique<T>(self);
    }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class ObjectHandle;

    static constexpr uint8_t kIdleFixed = 2, kIdleUpdate = 4, kIdleLate = 8;

    GameObject* gameObject_ = nullptr;
    size_t engineSlot_ = static_cast<size_t>(-1);  // where the engine lists it
    uint8_t idleHooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
    std::unordered_map<std::string, std::function<void()>> messages_;
    // Made when the first handle to this component is; handles see it expire with the memory.
    mutable std::shared_ptr<const char> life_;
};

}  // namespace by
