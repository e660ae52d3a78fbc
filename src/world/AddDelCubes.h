#pragma once
#include <cstdint>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/ChangeLog.h"

namespace by {

// The world scene's block editing controller. It owns the change log, the record of every
// block edit of the current world, which chunks replay over their terrain.
class AddDelCubes : public Component {
  public:
    static inline AddDelCubes* instance = nullptr;
    static inline const RunStateReset runStateReset{"AddDelCubes", [] { instance = nullptr; }};

    ChangeLog changes;

    void Awake() override;
    void OnDestroy() override;

    // Records one edit of a cell: its earlier record goes, the new one ends the log.
    void DoChange(Vector3 pos, Vector2 chunk, uint8_t block, uint8_t rot);
};

}  // namespace by
