/*
 * Places children in equal cells, row by row, with offsets measured from the parent's left and top
 * edges. Arrange asks ColumnCount for the columns, derives the rows, aligns the whole block inside
 * the padding and hands each cell to SetChild.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/RectTransform.h"

namespace by {

void GridLayoutGroup::WatchSettings(ChangeWatch& w) const {
    LayoutGroup::WatchSettings(w);
    w.Add(cellSize);
    w.Add(spacing);
    w.Add(constraint);
    w.Add(constraintCount);
}

int GridLayoutGroup::ColumnCount() const {
    int n = static_cast<int>(LayoutChildren().size());
    if (n == 0) return 0;
    int cols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up, so 7 children in 3 rows need 3 columns.
        cols = (n + rows - 1) / rows;
    } else if (const RectTransform* self = gameObject().GetComponent<RectTransform>()) {
        float innerW = self->rect().width - padding.left - padding.right;
        float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, hence one spacing is added to the room: width
        // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps an exact
        // fit from rounding down to one column fewer.
        if (step > 0) cols = static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / step));
        cols = std::max(1, cols);
    }
    // Empty columns are not counted, so a short single row is aligned by its real width.
    return std::min(cols, n);
}

void GridLayoutGroup::Arrange() {
    std::vector<RectTransform*> kids = LayoutChildren();
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (kids.empty() || !self) return;
    int n = static_cast<int>(kids.size());
    int cols = ColumnCount();
    // At least one child exists here, so cols is at least 1 and the division holds.
    int rows = (n + cols - 1) / cols;
    Rect r = self->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    float y0 = padding.top + (innerH - blockH) * (1.0f - VerticalFraction(childAlignment));
    for (int i = 0; i < n; ++i) {
        int c = i % cols, row = i / cols;
        SetChild(*kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x),
                 y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace by
