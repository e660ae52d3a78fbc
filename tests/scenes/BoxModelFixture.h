#pragma once
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "scenes/BoxModel.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// A box of a model in the model's frame at rest, found by walking the parts' pivots.
struct ModelBox {
    Vector3 min, max;
    const BoxModel::Box* box;
    int part;
};

// The boxes of one part (or of every part, for -1) in the model's frame.
std::vector<ModelBox> BoxesInModel(const BoxModel& model, int part = -1);
// The box around them (of no size at the origin when there are none).
Bounds BoundsOf(const std::vector<ModelBox>& boxes);

// An engine for building models: their materials, and loading the shipped ones.
class BoxModelTest : public EngineTest {
  protected:
    void SetUp() override;
    // A shipped model; fails the test (and gives an empty model) when it cannot be read.
    static BoxModel Shipped(const std::string& name);

    MaterialPtr colours, atlas;
};

}  // namespace by::test
