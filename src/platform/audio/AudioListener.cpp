#include "platform/audio/AudioListener.h"

#include "platform/core/Object.h"

namespace by {

AudioListener* AudioListener::main() {
    if (!Engine::Exists()) return nullptr;
    for (AudioListener* l : FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace by
