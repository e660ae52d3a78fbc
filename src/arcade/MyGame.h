#pragma once
#include "arcade/MyGameState.h"

namespace by {

// A game with the arcade's four states: the state changes with their canvases, and the
// hooks a concrete game fills in. The buttons reach OnStartButton and OnReward by the
// messages of those names.
class MyGame : public MyGameState {
  public:
    void Awake() override;
    void Start() override;

    virtual void MyGameAwake() = 0;
    virtual void MyGameStart() = 0;
    virtual void OnStartButton() = 0;
    virtual void OnReward() = 0;

    void SetReady();
    void SetRunning();
    // Only the state: the canvas on screen stays.
    void SetCrash();
    void SetGameOver();
};

}  // namespace by
