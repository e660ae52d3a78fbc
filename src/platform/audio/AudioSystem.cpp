/*
 * Chooses a sound backend at startup and drives it once a frame. Create falls back to the null
 * backend, handing it the reason, so the system it builds has a backend to call either way. Each
 * frame places the listener, syncs the sources and then calls EndFrame, so the backend tidies up
 * after the voices have been updated.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/app/Debug.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Transform.h"

namespace by {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<AudioSystem> AudioSystem::Create(bool silent) {
    std::unique_ptr<AudioBackend> backend;
    if (silent) {
        backend = std::make_unique<NullAudioBackend>("headless");
    } else {
        std::string error;
        backend = OpenAlBackend::Open(error);
        if (!backend) backend = std::make_unique<NullAudioBackend>(error);
    }
    Debug::Log("audio: " + backend->description());
    return std::make_unique<AudioSystem>(std::move(backend));
}

void AudioSystem::AfterLateUpdate() {
    ListenerPose pose;
    // With no listener the default pose is sent.
    if (AudioListener* listener = AudioListener::main()) {
        Transform& t = listener->transform();
        pose.position = t.position();
        pose.forward = t.forward();
        pose.up = t.up();
    }
    backend_->SetListener(pose);
    // SyncVoice must not enable or disable a source, since this walks the live list.
    for (AudioSource* s : AudioSource::Enabled()) s->SyncVoice();
    backend_->EndFrame();
}

}  // namespace by
