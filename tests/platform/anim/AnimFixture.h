#pragma once
#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// Runs a function in its Update: game code setting parameters before the animator's
// LateUpdate.
class UpdateHook : public Component {
  public:
    explicit UpdateHook(std::function<void()> f) : f_(std::move(f)) {}
    void Update() override {
        if (f_) f_();
    }

  private:
    std::function<void()> f_;
};

// Frames of 1/8 s: every time and weight the tests work out is exact in binary.
class AnimTest : public EngineTest {
  protected:
    static constexpr float kDt = 0.125f;
    void Frames(int n = 1) { Step(n, kDt); }

    // A clip that holds x at one value for a second.
    static AnimationClipPtr HoldX(const std::string& name, float x, bool loop = false) {
        return ClipBuilder(name).Position("", {{0.0f, {x, 0, 0}}}).Length(1.0f).Loop(loop).Build();
    }
    Animator* Animate(AnimatorControllerPtr graph, const std::string& name = "animated") {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<Animator>(std::move(graph));
    }
    static float X(const Animator* a) { return a->transform().localPosition().x; }
};

}  // namespace by::test
