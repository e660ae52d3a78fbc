#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/host/DisplaySetup.h"
#include "platform/host/FocusPause.h"
#include "platform/host/Host.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace by {

// Each part of the engine layer adds its subsystem here, in one place, so the frame order of
// services stays readable (each subsystem's priority sorts them within the frame).
bool Host::AddSubsystems(Engine& engine, const CommandLine& cmd, bool headless) {
    engine.AddSubsystem(std::make_unique<InputSystem>());
    engine.AddSubsystem(std::make_unique<PhysicsWorld>());
    engine.AddSubsystem(std::make_unique<UiSystem>());
    if (!AddDisplaySubsystems(engine, cmd, headless)) return false;
    // Headless runs stay silent; a machine without a sound device plays on silently too.
    engine.AddSubsystem(AudioSystem::Create(headless));
    engine.AddSubsystem(std::make_unique<FocusPause>());
    return true;
}

}  // namespace by
