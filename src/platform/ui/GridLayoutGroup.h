#pragma once
#include <memory>

#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace by {

// Children in cells of one size, filling rows left to right from the top. The number of
// columns follows the width (Flexible) or is fixed; the block of cells sits by childAlignment.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns the current children take.
    int ColumnCount() const;
    void Arrange() override;
    void WatchSettings(ChangeWatch& watch) const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
