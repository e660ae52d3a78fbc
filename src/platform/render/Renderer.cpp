#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <deque>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawHandOver.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowCache.h"
#include "platform/render/ShadowFrame.h"
#include "platform/render/SoftwareRasteriser.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/OverlayPass.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/SkyPass.h"
#include "platform/render/gl/SurfacePass.h"

namespace by {

struct Renderer::Impl {
    gl::GpuMeshCache meshes;
    gl::GpuTextureCache textures;
    gl::RenderTarget target;
    // Made when a frame first needs them: a run without shadows holds neither map, one that
    // keeps to hard or to soft shadows only its own.
    std::unique_ptr<gl::ShadowMap> hardMap;
    std::unique_ptr<gl::ShadowMap> softMap;
    gl::SkyPass sky;
    gl::ShadowPass shadows;
    // Each map remembers what it was drawn from, so switching modes and back keeps both.
    ShadowCache hardCache;
    ShadowCache softCache;
    gl::SurfacePass surfaces;
    gl::OverlayPass overlay;
    RenderStats stats;
    // Triangles after which the drawing so far is handed to the rasteriser; 0: only at the
    // frame's end (a graphics card's driver knows best when, and on tiled mobile chips a
    // flush in the middle of a frame costs a store and load of every tile).
    long flushTriangles = 0;
    std::deque<GLsync> handed;  // a fence after each part handed over, oldest first
    // Hands the scene drawn so far to the rasteriser, and waits while more than
    // kSoftwarePartsAhead parts handed before this one are not yet drawn.
    void HandOver();
    void ForgetHanded();

    void DrawScene(const Camera& camera, RenderStats& s);
    void LetUnseenListsGo(const std::vector<RenderItem>& items);
    gl::FrameLighting Lighting(const Camera& camera, const Matrix4x4& worldToClip,
                               const std::vector<RenderItem>& items, RenderStats& s);
};

namespace {

// The camera that draws: the main camera, or else any enabled one.
const Camera* DrawingCamera() {
    if (const Camera* c = Camera::main()) return c;
    for (const Camera* c : FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

int ShadowRadius(LightShadows mode) {
    switch (mode) {
        case LightShadows::Hard:
            return 0;
        case LightShadows::Soft:
            return 1;
        case LightShadows::None:
            break;
    }
    return -1;
}

}  // namespace

gl::FrameLighting Renderer::Impl::Lighting(const Camera& camera, const Matrix4x4& worldToClip,
                                           const std::vector<RenderItem>& items, RenderStats& s) {
    gl::FrameLighting f;
    f.worldToClip = worldToClip;
    f.cameraPosition = camera.transform().position();
    f.ambient = RenderSettings::ambientLight;
    f.fog = RenderSettings::fog;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = RenderSettings::fogEndDistance;
    f.fogColor = RenderSettings::fogColor;
    const Light* light = Light::main();
    if (!light) return f;
    f.lightDirection = light->transform().forward().normalized();
    f.lightColor = light->color * light->intensity;
    f.shadowRadius = ShadowRadius(light->shadows);
    if (f.shadowRadius < 0) return f;
    bool soft = light->shadows == LightShadows::Soft;
    std::unique_ptr<gl::ShadowMap>& made = soft ? softMap : hardMap;
    if (!made)
        made = std::make_unique<gl::ShadowMap>(soft ? kSoftShadowMapSize : kShadowMapSize, soft);
    gl::ShadowMap& map = *made;
    ShadowCache& cache = soft ? softCache : hardCache;
    float half = std::max(RenderSettings::shadowDistance, 1.0f);
    Vector3 focus = f.cameraPosition + camera.transform().forward() * (half * 0.5f);
    ShadowFrame frame = FitShadowFrame(focus, f.lightDirection, half, std::max(2.0f * half, 100.0f),
                                       map.size(), ShadowStepTexels(half, map.size(), kShadowStep));
    f.lightWorldToClip = frame.worldToClip;
    f.shadowTexture = map.texture();
    f.shadowStrength = light->shadowStrength;
    f.shadowBias = 0.05f / frame.depthRange;
    f.normalOffset = 1.5f * frame.texelSize;
    // The map is kept from frame to frame; it is drawn again only when what it shows changed.
    std::vector<RenderItem> casters = ShadowCasters(items, Frustum(frame.worldToClip));
    if (cache.NeedsRedraw(frame.worldToClip, casters))
        shadows.Draw(casters, frame.worldToClip, map, meshes, textures, s);
    return f;
}

// A mesh that lets its lists go once drawn keeps them for as long as the camera does not see
// it, and in a wide patch most chunks are out of view: those get their video copies all the
// same, a few a frame, so their lists go too. What comes into view later is drawn from them.
void Renderer::Impl::LetUnseenListsGo(const std::vector<RenderItem>& items) {
    int uploads = 0;
    for (const RenderItem& item : items) {
        if (uploads >= kUnseenUploadsPerFrame) return;
        uploads += meshes.LetListsGo(item.mesh) ? 1 : 0;
    }
}

void Renderer::Impl::HandOver() {
    handed.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
    if (handed.size() <= static_cast<size_t>(kSoftwarePartsAhead)) return;
    glClientWaitSync(handed.front(), 0, GLuint64{1000000000});
    glDeleteSync(handed.front());
    handed.pop_front();
}

void Renderer::Impl::ForgetHanded() {
    for (GLsync f : handed) glDeleteSync(f);
    handed.clear();
}

void Renderer::Impl::DrawScene(const Camera& camera, RenderStats& s) {
    Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    std::vector<RenderItem> items = CollectRenderables();
    gl::FrameLighting lighting = Lighting(camera, worldToClip, items, s);
    target.Bind(target.width(), target.height());
    sky.Draw(worldToClip, lighting.cameraPosition, camera.backgroundColor, RenderSettings::fogColor,
             RenderSettings::fog);
    ++s.drawCalls;
    s.triangles += 1;
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    RenderQueue queue = RenderQueue::Build(items, Frustum(worldToClip), lighting.cameraPosition);
    s.culled = queue.culled;
    surfaces.Begin(lighting);
    DrawHandOver handOver(flushTriangles, s.triangles);
    auto draw = [&](const RenderItem& item) {
        surfaces.Draw(item, meshes, textures, s);
        if (handOver.After(s.triangles)) {
            HandOver();
            ++s.flushes;
        }
    };
    for (const RenderItem& item : queue.opaque) draw(item);
    for (const RenderItem& item : queue.transparent) draw(item);
    surfaces.End();
    ForgetHanded();
    LetUnseenListsGo(items);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(bool gles, std::string& error) {
    auto impl = std::make_unique<Impl>();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name && RasterisesOnTheProcessor(name)) impl->flushTriangles = kSoftwareFlushTriangles;
    if (!impl->sky.Build(gles, error) || !impl->shadows.Build(gles, error) ||
        !impl->surfaces.Build(gles, error) || !impl->overlay.Build(gles, error))
        return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::Render(int width, int height, const std::vector<Quad2D>& extra) {
    if (width <= 0 || height <= 0) return;
    Impl& r = *impl_;
    RenderStats s;
    // Video copies of meshes and textures that are gone go at once, so that chunks rebuilt
    // every frame never pile up.
    r.meshes.Sweep();
    r.textures.Sweep();
    r.target.Bind(width, height);
    if (const Camera* camera = DrawingCamera()) {
        r.DrawScene(*camera, s);
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    std::vector<const Quad2D*> quads;
    quads.reserve(Draw2D::Quads().size() + extra.size());
    for (const Quad2D& q : Draw2D::Quads()) quads.push_back(&q);
    for (const Quad2D& q : extra) quads.push_back(&q);
    r.overlay.Draw(quads, width, height, r.textures, s);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.stats = s;
}

Texture Renderer::ReadFrame() const {
    return impl_->target.Read();
}

void Renderer::Finish() const {
    glFinish();
}

void Renderer::Present(int width, int height) const {
    impl_->target.Present(width, height);
}

const RenderStats& Renderer::stats() const {
    return impl_->stats;
}
size_t Renderer::gpuMeshCount() const {
    return impl_->meshes.size();
}
size_t Renderer::gpuTextureCount() const {
    return impl_->textures.size();
}
int Renderer::meshUploads() const {
    return impl_->meshes.uploads();
}
int Renderer::shadowMapTexels() const {
    return (impl_->hardMap ? impl_->hardMap->size() : 0) +
           (impl_->softMap ? impl_->softMap->size() : 0);
}

}  // namespace by
