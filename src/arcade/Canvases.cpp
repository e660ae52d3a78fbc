#include "arcade/Canvases.h"

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace by {

void Canvases::Awake() {
    instance = this;
}

void Canvases::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Canvases::SetCanvas(const Template& canvasObject) {
    // At once, not at the end of the frame: two switches in one frame leave one canvas, and
    // the old canvas's buttons can take no more presses.
    if (currentCanvas) DestroyImmediate(currentCanvas);
    currentCanvas = Instantiate(canvasObject, Vector3::zero(), Quaternion::identity());
    Debug::Log("Canvas set to: " + (currentCanvas ? currentCanvas->name() : std::string()));
}

}  // namespace by
