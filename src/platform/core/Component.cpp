/*
 * Holds the behaviour shared by components: switching on and off, handling messages by name, and
 * passing routines to the engine with the component as their owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace by {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on && Engine::Exists()) Engine::Instance().NoteStartable();
    // Before waking, or on an inactive object, only the flag changes and no callback runs.
    if (!awoken_ || destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    // enabledCalled_ keeps OnEnable and OnDisable in pairs. It changes before the callback, so a
    // callback that calls SetEnabled again sees the new state.
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::RegisterMessage(const std::string& name, std::function<void()> handler) {
    messages_[name] = std::move(handler);
}

bool Component::HandlesMessage(const std::string& name) const {
    return messages_.count(name) > 0;
}

bool Component::ReceiveMessage(const std::string& name) {
    auto it = messages_.find(name);
    // An empty handler counts as not received.
    if (it == messages_.end() || !it->second) return false;
    // Copy: the handler may register or remove messages while it runs.
    auto handler = it->second;
    handler();
    return true;
}

void Component::StartRoutine(Routine routine) {
    Engine::Instance().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    // Does nothing without an engine, so it can be called during shutdown; starting a routine has
    // no such check and needs the engine.
    if (Engine::Exists()) Engine::Instance().StopRoutines(this);
}

}  // namespace by
