#pragma once
#include "platform/core/ObjectHandle.h"
#include "platform/core/Template.h"

namespace by {

class GameObject;

// The overlay a controller shows while a shown advert opens, made from the scene's template
// and gone at the advert's next event.
class AdLoadingOverlay {
  public:
    void Open(const Template& canvasAdLoading);
    void Close();
    GameObject* canvasInstance() const;

  private:
    GameObject* canvas_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace by
