#pragma once
#include "platform/math/Color.h"

namespace by {

// A component whose colour animation tracks may drive. Interface graphics implement it; a
// clip's colour and opacity tracks look for it on the object at their path (and fall back
// to the object's MeshRenderer material).
class ColorTarget {
  public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color c) = 0;

  protected:
    ~ColorTarget() = default;
};

}  // namespace by
