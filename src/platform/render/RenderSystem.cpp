/*
 * Ends each frame by drawing the scene and an overlay into the renderer's own target, then
 * presenting that to the window and swapping. The window's context is made current before the
 * renderer is used, as its OpenGL calls act on whichever context is current. Notices arrive
 * through ScreenNotice and are counted down in frames drawn, and screenshots read the target back
 * after the frame is done.
 */
#include "platform/render/RenderSystem.h"

#include <chrono>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/FramePhases.h"
#include "platform/app/Screen.h"
#include "platform/app/ScreenNotice.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/FrameStats.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Screenshot.h"

namespace by {

RenderSystem::RenderSystem(std::shared_ptr<RenderSurface> window,
                           std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

RenderSystem::~RenderSystem() {
    // The renderer's video memory belongs to the window's context.
    window_->MakeCurrent();
    renderer_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::Create(std::shared_ptr<RenderSurface> window,
                                                   std::string& error) {
    // Renderer::Create queries OpenGL and builds its passes, so the context has to be current
    // first.
    window->MakeCurrent();
    auto renderer = Renderer::Create(window->gles(), error);
    if (!renderer) return nullptr;
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<RenderSystem>(new RenderSystem(std::move(window), std::move(renderer)));
}

void RenderSystem::EndFrame() {
    if (window_->minimized()) {
        // Nobody sees the picture; give the processor back instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // framesDrawn_ stands still here, so a notice doesn't run out while the window is
        // minimised.
        return;
    }
    window_->MakeCurrent();
    // Going by the serial restarts the countdown even when the text is unchanged. A notice picked
    // up at framesDrawn_ 100 lasts until 340, which is 240 frames.
    if (ScreenNotice::serial() != noticeSerial_) {
        noticeSerial_ = ScreenNotice::serial();
        notice_ = ScreenNotice::text();
        noticeUntilFrame_ = framesDrawn_ + kNoticeFrames;
    }
    std::vector<Quad2D> overlay;
    // The debug overlay takes the notice's place, but the notice's countdown goes on beneath it.
    if (DebugOverlay::visible())
        overlay =
            DebugOverlay::TextQuads(DebugOverlay::Lines(FrameStats::Current()), Screen::height);
    else if (framesDrawn_ < noticeUntilFrame_)
        overlay = DebugOverlay::TextQuads({notice_}, Screen::height);
    {
        PhaseTimer draw(FramePhase::Draw);
        renderer_->Render(Screen::width, Screen::height, overlay);
    }
    // A trace waits here for the drawing, which would otherwise be paid for in the present
    // and the swap, so that its time is told apart from theirs.
    if (FramePhases::enabled()) {
        PhaseTimer finish(FramePhase::Finish);
        renderer_->Finish();
    }
    // The overlay's lines were made before this, so they cannot include this frame's figures.
    FrameStats::SetRender(renderer_->stats());
    ++framesDrawn_;
    // Asked anew each frame, since the drawable's pixels can differ from the Screen size the frame
    // was rendered at.
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    {
        PhaseTimer present(FramePhase::Present);
        renderer_->Present(w, h);
    }
    PhaseTimer swap(FramePhase::Swap);
    window_->SwapBuffers();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    window_->MakeCurrent();
    // Until a first frame is drawn the target holds no picture to read.
    if (framesDrawn_ == 0) {
        Debug::Log("screenshot: no frame drawn yet");
        ShowNotice("screenshot: no frame drawn yet");
        return false;
    }
    std::string error;
    if (!WritePng(renderer_->ReadFrame(), path, &error)) {
        std::string line = "screenshot: cannot write " + path + ": " + error;
        Debug::Log(line);
        ShowNotice(line);
        return false;
    }
    return true;
}

std::string RenderSystem::SaveNumberedScreenshot() {
    std::string folder = Application::persistentDataPath();
    if (folder.empty()) {
        Debug::Log("screenshot: no data folder to write into");
        ShowNotice("screenshot: no data folder to write into");
        return "";
    }
    std::string path = NextScreenshotPath(folder);
    // SaveScreenshot has already logged and shown the reason.
    if (!SaveScreenshot(path)) return "";
    Debug::Log("screenshot saved: " + path);
    // Shown from the next EndFrame on, so the message isn't in the picture it reports.
    ShowNotice("screenshot saved: " + path);
    return path;
}

void RenderSystem::ShowNotice(const std::string& text) {
    // notice_ is left alone: EndFrame picks the text up by its serial, the same way as lines from
    // other layers.
    ScreenNotice::Show(text);
}

}  // namespace by
