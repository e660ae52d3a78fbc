#include <memory>

#include "platform/ads/DesktopAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/bridge/DesktopConsentLibrary.h"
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
    // The desktop's advertising network and consent library stand in for the phone's, in
    // windowed and headless runs alike.
    engine.AddSubsystem(std::make_unique<DesktopAdService>(AdFill::FromRun(cmd)));
    DesktopConsentLibrary::Register(ConsentOptions::FromRun(cmd));
    engine.AddSubsystem(std::make_unique<FocusPause>());
    return true;
}

}  // namespace by
