#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Subsystem.h"

namespace by {

// Sound for the engine: once a frame, after LateUpdate, places the listener and hands every
// playing source's position and settings to the backend's voices.
class AudioSystem : public Subsystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    // The OpenAL Soft device, or the silent backend when silent is asked for or no device
    // opens. Logs once which one runs.
    static std::unique_ptr<AudioSystem> Create(bool silent);

    int priority() const override { return 900; }
    void AfterLateUpdate() override;

    AudioBackend& backend() const { return *backend_; }

  private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace by
