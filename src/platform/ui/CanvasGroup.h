#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace by {

// Settings for a whole branch of interface elements: its opacity (multiplied into every
// picture and label below), whether its widgets can be used, and whether it catches the
// pointer at all. Groups below a group combine with it unless ignoreParentGroups is set.
// Final, so that widgets asking every frame whether a group is above them can tell one by
// its type alone.
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
