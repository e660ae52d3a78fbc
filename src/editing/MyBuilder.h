#pragma once
#include <array>
#include <optional>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace by {

class Image;

// Builder mode: two corners marked with keypad 0 and filled as one box, and, with edit mode
// on, the mouse pointer aiming five times as far, keys 1 to 6 adding the bar's bottom-row
// blocks, Backspace deleting and Right Shift rotating.
class MyBuilder : public Component {
  public:
    bool edit_mode = false;
    static inline MyBuilder* instance = nullptr;
    static inline const RunStateReset runStateReset{"MyBuilder", [] { instance = nullptr; }};
    Template aim_cube;
    Image* img_crosshair = nullptr;
    float ray_length = 0.0f;
    int aim_stage = 0;  // 0 no corner, 1 the first, 2 both
    Vector3 aim1;
    Vector3 aim2;
    std::array<int, 6> block_nums{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // The centre of the cell in front of the aimed face; none when the aim hits nothing (a
    // corner far away at the world's origin would make a box of hundreds of thousands of
    // cells).
    std::optional<Vector3> PlaceCursor() const;
    void BuildBox(int num);
    void ToggleEditMode();
    // The corner key's work, also on a touch button: the next corner at the aim.
    void PlaceCorner();
};

}  // namespace by
