#pragma once
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

// Where keyboard and gamepad navigation goes, by the screen rectangles of the widgets.
class NavigationSearch {
  public:
    // The candidate to move to from a widget: of those lying that way, the nearest, with
    // sideways distance counting twice (a widget straight below wins over a nearer one off to
    // the side). A candidate lies that way when its centre is past the widget's far edge, or,
    // in line with it, its near edge past the widget's centre (a small widget inside a wide
    // one's right half is right of it). With none that way and wrap, the move comes round from the
    // far side: of those lying the other way, the farthest, kept in line the same way. -1 when
    // there is no move; the candidate at index self (if any) is never chosen.
    static int InDirection(const Rect& from, const std::vector<Rect>& candidates, MoveDirection d,
                           bool wrap, int self = -1);
    // Reading order: rows from the top (widgets whose centres lie within half a height of the
    // row's first are one row), left to right within a row. Indices into rects.
    static std::vector<int> ReadingOrder(const std::vector<Rect>& rects);
    // The candidate whose centre is nearest to a point, -1 when there are none.
    static int Nearest(Vector2 point, const std::vector<Rect>& candidates);
    // The direction of a stick or pad vector past the dead zone (the larger component wins).
    static MoveDirection FromVector(Vector2 v, float deadZone);
};

}  // namespace by
