#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/core/Object.h"

namespace by {

namespace {
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
// An engine torn down without its hooks leaves the list pointing into its scene.
const RunStateReset kReset{"AudioListener", [] { Enabled().clear(); }};
}  // namespace

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

AudioListener* AudioListener::main() {
    if (!Engine::Exists()) return nullptr;
    for (AudioListener* l : Enabled())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace by
