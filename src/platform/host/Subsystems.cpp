#include "platform/core/Engine.h"
#include "platform/host/Host.h"

namespace by {

// Each part of the engine layer adds its subsystem here, in one place, so the frame order of
// services stays readable.
bool Host::AddSubsystems(Engine& /*engine*/, const CommandLine& /*cmd*/, bool /*headless*/) {
    return true;
}

}  // namespace by
