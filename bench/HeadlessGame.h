#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "scenes/Scenes.h"

namespace by::bench {

// A fresh run of the game as a player starts it, but headless and silent: every engine
// service, no command-line options, the game's scenes in the build list. The caller loads
// the scene it measures.
inline void PrepareHeadlessGame(Engine& engine) {
    RunState::ResetAll();
    Debug::SetEcho(false);
    CommandLine none;
    CommandLine::SetCurrent(none);
    Host::AddSubsystems(engine, none, true);
    RegisterScenes();
}

}  // namespace by::bench
