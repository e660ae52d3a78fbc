#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Subsystem.h"
#include "platform/render/Renderer.h"

namespace by {

class RenderSurface;

// Draws each frame into the window at the very end of the frame (after the interface has
// filled its draw list), with the debug overlay when it is shown, and writes screenshots of
// the last frame drawn. Nothing is drawn while the window is minimised.
class RenderSystem : public Subsystem {
  public:
    // Null, with the reason in error, when the renderer cannot start on the window's context.
    static std::unique_ptr<RenderSystem> Create(std::shared_ptr<RenderSurface> window,
                                                std::string& error);
    ~RenderSystem() override;

    int priority() const override { return 1000; }
    void EndFrame() override;

    Renderer& renderer() { return *renderer_; }
    // Writes the last frame drawn as a PNG; logs the reason, shows it on screen and returns
    // false when it cannot.
    bool SaveScreenshot(const std::string& path);
    // Writes the next numbered screenshot into the data folder; its path, or "" on failure.
    // Either way the player reads what happened on screen for a few seconds.
    std::string SaveNumberedScreenshot();
    // A line in the top-left corner for kNoticeFrames frames (in the F3 overlay's place);
    // lines told through ScreenNotice by any layer show the same way.
    void ShowNotice(const std::string& text);
    const std::string& notice() const { return notice_; }
    bool noticeShown() const { return framesDrawn_ < noticeUntilFrame_; }
    static constexpr int kNoticeFrames = 240;
    int framesDrawn() const { return framesDrawn_; }

  private:
    RenderSystem(std::shared_ptr<RenderSurface> window, std::unique_ptr<Renderer> renderer);

    std::shared_ptr<RenderSurface> window_;
    std::unique_ptr<Renderer> renderer_;
    int framesDrawn_ = 0;
    std::string notice_;
    int noticeUntilFrame_ = 0;
    uint64_t noticeSerial_ = 0;
};

}  // namespace by
