#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

// Starts a world from a builder template: the flat centre on, the world reset, the template's
// cubes as records of the change log one above the flat centre, the running game shown.
class CubesBuilder : public Component {
  public:
    Template cubesBuilderPfb;

    void Create();
    void AddCubesBuilder();
};

}  // namespace by
