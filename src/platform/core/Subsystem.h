#pragma once

namespace by {

class Scene;

// An engine service that needs its place in the frame (input, physics, interface events,
// rendering, audio). The engine calls the hooks of all subsystems in the order of their
// priority, lower first.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual int priority() const { return 0; }

    // Start of the frame, before any component hook: poll events, latch input edges.
    virtual void BeginFrame() {}
    // After the components' FixedUpdate in each fixed step: simulate and deliver callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // After the fixed steps and before Update: pointer events.
    virtual void BeforeUpdate() {}
    // After LateUpdate and before end-of-frame destruction.
    virtual void AfterLateUpdate() {}
    // Last thing of the frame, after destruction and scene changes: draw and present.
    virtual void EndFrame() {}
    // Right before a scene's objects are destroyed on a scene change, and after the new
    // scene was built.
    virtual void SceneUnloading(Scene& /*old*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace by
