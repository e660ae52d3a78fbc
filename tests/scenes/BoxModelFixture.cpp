/*
 * Turns a model's parts, whose boxes are stored relative to their own pivots, into boxes in one
 * common frame, and supplies the materials and models that the model tests share.
 */
#include "tests/scenes/BoxModelFixture.h"

#include <algorithm>

namespace by::test {

// The results point at boxes inside `model`, so the model has to outlive them.
std::vector<ModelBox> BoxesInModel(const BoxModel& model, int part) {
    std::vector<ModelBox> out;
    const auto& parts = model.parts();
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
        if (part >= 0 && i != part) continue;
        Vector3 at;
        // Adds the part's own pivot and those of its ancestors until a negative parent marks the
        // root. A pivot at y = 1 under a root at y = 0.5 shifts the boxes up by 1.5.
        for (int p = i; p >= 0; p = parts[static_cast<size_t>(p)].parent)
            at += parts[static_cast<size_t>(p)].pivot;
        for (const BoxModel::Box& b : parts[static_cast<size_t>(i)].boxes)
            out.push_back({b.min + at, b.max + at, &b, i});
    }
    return out;
}

Bounds BoundsOf(const std::vector<ModelBox>& boxes) {
    if (boxes.empty()) return {};
    // Starts from the first box, not from zero, so the origin is not drawn into the bounds.
    Vector3 lo = boxes[0].min, hi = boxes[0].max;
    for (const ModelBox& b : boxes) {
        lo = Vector3::Min(lo, b.min);
        hi = Vector3::Max(hi, b.max);
    }
    return Bounds::FromMinMax(lo, hi);
}

void BoxModelTest::SetUp() {
    EngineTest::SetUp();
    colours = std::make_shared<Material>();
    colours->name = "colours";
    colours->kind = MaterialKind::VertexColor;
    atlas = std::make_shared<Material>();
    atlas->name = "atlas";
}

BoxModel BoxModelTest::Shipped(const std::string& name) {
    std::string error;
    std::optional<BoxModel> model = BoxModel::LoadAsset(name, error);
    EXPECT_TRUE(model.has_value()) << error;
    return model ? *model : BoxModel{};
}

}  // namespace by::test
