#pragma once
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

class GameObject;

// Switches the arcade's three canvases. Each switch removes the canvas on screen and builds
// the next one afresh, so its displays start again from their defaults.
class Canvases : public Component {
  public:
    static inline Canvases* instance = nullptr;
    static inline const RunStateReset runStateReset{"Canvases", [] { instance = nullptr; }};

    Template pfbReady;
    Template pfbRunning;
    Template pfbGameOver;
    GameObject* currentCanvas = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SetCanvas(const Template& canvasObject);
    void SetReady() { SetCanvas(pfbReady); }
    void SetRunning() { SetCanvas(pfbRunning); }
    void SetGameOver() { SetCanvas(pfbGameOver); }
};

}  // namespace by
