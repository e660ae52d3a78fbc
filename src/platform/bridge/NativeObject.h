#pragma once
#include <string>
#include <vector>

#include "platform/bridge/NativeValue.h"

namespace by {

// An object of a named native class, made through NativeBridge. Its methods are called by
// name; an unknown method or wrong arguments give nothing back (and the class may log it).
class NativeObject {
  public:
    virtual ~NativeObject() = default;
    virtual NativeValue Call(const std::string& method, const std::vector<NativeValue>& args) = 0;
};

}  // namespace by
