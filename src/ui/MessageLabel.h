#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace by {

class Image;

// Keeps an on-screen message readable over any background: a backing plate on the label's
// object is sized around the text and fades with it. Messages are copies placed under a
// scaled canvas, so the copy also takes its size from that canvas, whatever the screen.
class MessageLabel : public Component {
  public:
    Image* plate = nullptr;
    Vector2 padding{28.0f, 12.0f};  // around the text, in local units
    float max_width = 1000.0f;      // longer messages wrap onto further lines

    void Start() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    float plateAlpha_ = 1.0f;
    float textAlpha_ = 1.0f;
};

}  // namespace by
