/*
 * Keeps at most one copy of the canvas, pairing its raw pointer with a handle that tells whether
 * the object still exists before the pointer is used.
 */
#include "ads/AdLoadingOverlay.h"

#include "platform/core/Object.h"

namespace by {

void AdLoadingOverlay::Open(const Template& canvasAdLoading) {
    Close();
    canvas_ = Instantiate(canvasAdLoading, Vector3{}, Quaternion::identity());
    if (canvas_) {
        DontDestroyOnLoad(canvas_);
        handle_ = ObjectHandle(canvas_);
    }
}

void AdLoadingOverlay::Close() {
    if (GameObject* go = canvasInstance()) Destroy(go);
    canvas_ = nullptr;
    handle_ = ObjectHandle();
}

GameObject* AdLoadingOverlay::canvasInstance() const {
    return handle_.alive() ? canvas_ : nullptr;
}

}  // namespace by
