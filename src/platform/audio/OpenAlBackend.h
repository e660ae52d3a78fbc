#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace by {

struct OpenAlDevice;

// Sound through OpenAL Soft on the default output device.
class OpenAlBackend : public AudioBackend {
  public:
    // Null, with the reason in error ("no device", "no sound context"), when it cannot open.
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;

    std::string description() const override;
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetListener(const ListenerPose& pose) override;
    void EndFrame() override;

  private:
    explicit OpenAlBackend(std::shared_ptr<OpenAlDevice> device);
    std::shared_ptr<OpenAlDevice> device_;
};

}  // namespace by
