/*
 * Connects the game to native classes in both directions. Going out, a registry maps class names
 * to factories, and asking for a class runs its factory. Coming back, a message is queued for the
 * main thread, where the target object is looked up by name and its receivers are called. The
 * lookup happens at delivery, so the object need not exist when the message is sent.
 */
#include "platform/bridge/NativeBridge.h"

#include <map>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/bridge/NativeMessageReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"

namespace by {

namespace {
// Built on first use, so the registry exists whichever static initialiser asks for it first.
std::map<std::string, NativeBridge::Factory>& Classes() {
    static std::map<std::string, NativeBridge::Factory> classes;
    return classes;
}
const RunStateReset kReset{"NativeBridge", [] { Classes().clear(); }};

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        Debug::Log("bridge: no object " + objectName + " for " + method);
        return;
    }
    bool handled = false;
    // A handler may add components to the object; the list is taken first.
    std::vector<NativeMessageReceiver*> receivers;
    for (const auto& c : go->components())
        if (auto* r = dynamic_cast<NativeMessageReceiver*>(c.get()); r && !c->destroyed())
            receivers.push_back(r);
    // The call stands before the ||, so each listed receiver gets the message even after an
    // earlier one has handled it.
    for (NativeMessageReceiver* r : receivers)
        handled = r->OnNativeMessage(method, text) || handled;
    if (!handled) Debug::Log("bridge: " + objectName + " has no method " + method);
}
}  // namespace

void NativeBridge::RegisterClass(const std::string& className, Factory factory) {
    // Registering a name again replaces its factory.
    Classes()[className] = std::move(factory);
}

bool NativeBridge::HasClass(const std::string& className) {
    return Classes().count(className) > 0;
}

std::shared_ptr<NativeObject> NativeBridge::NewObject(const std::string& className) {
    auto it = Classes().find(className);
    if (it == Classes().end() || !it->second) {
        Debug::Log("bridge: no native class " + className);
        return nullptr;
    }
    return it->second();
}

void NativeBridge::SendMessage(const std::string& objectName, const std::string& method,
                               const std::string& text) {
    // The strings are captured by value, because the sender's own may be gone when the message is
    // delivered.
    MainThread::Post([objectName, method, text] { Deliver(objectName, method, text); });
}

}  // namespace by
