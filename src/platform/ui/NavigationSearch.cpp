/*
 * Picks widgets by geometry alone: callers pass rectangles and get back indices into the same
 * list, or -1. Nothing is stored between calls, so the caller must keep its widget list in the
 * same order as the rectangles. Directional moves project rectangles on the axis of travel and the
 * axis across it, then compare costs. Reading order sorts by height first and then cuts the result
 * into rows.
 */
#include "platform/ui/NavigationSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace by {

namespace {

Vector2 Unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
        case MoveDirection::None:
            break;
    }
    return {};
}

// The rectangle's extent along a unit axis: its nearest and farthest corner.
void Extent(const Rect& r, Vector2 d, float& nearEdge, float& farEdge) {
    float a = Vector2::Dot(r.min(), d), b = Vector2::Dot(r.max(), d);
    nearEdge = std::min(a, b);
    farEdge = std::max(a, b);
}

}  // namespace

int NavigationSearch::InDirection(const Rect& from, const std::vector<Rect>& candidates,
                                  MoveDirection dir, bool wrap, int self) {
    Vector2 d = Unit(dir);
    // MoveDirection::None maps to the zero vector, which has no axis to project on.
    if (d == Vector2{}) return -1;
    // The axis across the move. Its sign may flip with the direction, which is harmless because
    // Extent sorts the two ends.
    Vector2 side{d.y, -d.x};
    Vector2 centre = from.center();
    float fromNear = 0, fromFar = 0;
    Extent(from, d, fromNear, fromFar);
    float fromCentre = Vector2::Dot(centre, d);
    float fromSideNear = 0, fromSideFar = 0;
    Extent(from, side, fromSideNear, fromSideFar);
    int best = -1, wrapBest = -1;
    float bestCost = std::numeric_limits<float>::max(), wrapCost = bestCost;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        if (i == self) continue;
        const Rect& c = candidates[i];
        Vector2 v = c.center() - centre;
        float along = Vector2::Dot(v, d);
        float across = std::fabs(v.x * d.y - v.y * d.x);
        float near = 0, far = 0;
        Extent(c, d, near, far);
        float at = Vector2::Dot(c.center(), d);
        // Past the centre only counts for widgets in line across the way (inside a wide one).
        float sideNear = 0, sideFar = 0;
        Extent(c, side, sideNear, sideFar);
        bool inLine = sideNear < fromSideFar && sideFar > fromSideNear;
        // Moving right from a widget spanning 0 to 100, one spanning 60 to 90 has its centre at
        // 75, short of the far edge, but counts if it is in line, since 60 is past the centre at
        // 50.
        bool ahead = along > 0 && (at > fromFar || (inLine && near >= fromCentre));
        bool behind = along < 0 && (at < fromNear || (inLine && far <= fromCentre));
        // For candidates behind, along is negative, so the lowest cost is the farthest one: -300
        // straight behind beats -100, while -300 with 120 across costs -60 and loses to both.
        float cost = along + 2.0f * across;
        if (ahead && cost < bestCost) {
            bestCost = cost;
            best = i;
        }
        // Coming round: of those lying the other way, the farthest (most negative along).
        if (behind && cost < wrapCost) {
            wrapCost = cost;
            wrapBest = i;
        }
    }
    if (best >= 0 || !wrap) return best;
    return wrapBest;
}

std::vector<int> NavigationSearch::ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> byHeight(rects.size());
    for (size_t i = 0; i < rects.size(); ++i) byHeight[i] = static_cast<int>(i);
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](int a, int b) { return rects[a].center().y > rects[b].center().y; });
    std::vector<int> order;
    size_t rowStart = 0;
    while (rowStart < byHeight.size()) {
        const Rect& first = rects[byHeight[rowStart]];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < byHeight.size()) {
            const Rect& r = rects[byHeight[rowEnd]];
            // Each widget is measured against the row's first, not its neighbour, so a staircase
            // does not merge into one row. With heights of 40 and centres at 100, 85 and 70, the
            // second joins the first (15 is within 20) and the third starts a new row (30 is not).
            float half = std::min(first.height, r.height) * 0.5f;
            if (first.center().y - r.center().y > half) break;
            ++rowEnd;
        }
        std::vector<int> row(byHeight.begin() + static_cast<long>(rowStart),
                             byHeight.begin() + static_cast<long>(rowEnd));
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return rects[a].center().x < rects[b].center().x; });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

int NavigationSearch::Nearest(Vector2 p, const std::vector<Rect>& candidates) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        // Squared distance ranks the same as distance. On a tie the earlier candidate stays.
        float dist = (candidates[i].center() - p).sqrMagnitude();
        if (dist < bestDistance) {
            bestDistance = dist;
            best = i;
        }
    }
    return best;
}

MoveDirection NavigationSearch::FromVector(Vector2 v, float deadZone) {
    if (std::max(std::fabs(v.x), std::fabs(v.y)) <= deadZone) return MoveDirection::None;
    // The strict comparison gives an exact diagonal to the vertical direction: (0.6, 0.6) is Up.
    if (std::fabs(v.x) > std::fabs(v.y))
        return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace by
