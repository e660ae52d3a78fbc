#pragma once
#include <string>

namespace by {

// A component that takes text messages from native code: NativeBridge::SendMessage finds the
// scene object by name and hands the method name and text to each of its components that is
// one of these.
class NativeMessageReceiver {
  public:
    virtual ~NativeMessageReceiver() = default;
    // Returns whether the component has a method of that name.
    virtual bool OnNativeMessage(const std::string& method, const std::string& text) = 0;
};

}  // namespace by
