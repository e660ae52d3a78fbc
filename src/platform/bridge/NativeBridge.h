#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/bridge/NativeObject.h"

namespace by {

// The engine's bridge to native classes named like Java classes: objects are made by class
// name and their methods called by name; native code answers with text messages to a scene
// object by that object's name and a method name. On the desktop, the classes are ours,
// registered by the host.
class NativeBridge {
  public:
    using Factory = std::function<std::shared_ptr<NativeObject>()>;

    static void RegisterClass(const std::string& className, Factory factory);
    static bool HasClass(const std::string& className);
    // A new object of the class (no constructor arguments), or null, logged, for a class
    // the bridge does not know.
    static std::shared_ptr<NativeObject> NewObject(const std::string& className);

    // Native code's message to the game, from any thread: at the frame's dispatch point the
    // active object of that name gets method(text) on each of its receivers. A missing object
    // or method is logged and dropped.
    static void SendMessage(const std::string& objectName, const std::string& method,
                            const std::string& text);
};

}  // namespace by
