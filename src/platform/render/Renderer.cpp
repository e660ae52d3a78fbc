#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawHandOver.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowCache.h"
#include "platform/render/ShadowFrame.h"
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
    gl::ShadowMap shadowMap{kShadowMapSize};
    gl::SkyPass sky;
    gl::ShadowPass shadows;
    ShadowCache shadowCache;
    gl::SurfacePass surfaces;
    gl::OverlayPass overlay;
    RenderStats stats;

    void DrawScene(const Camera& camera, RenderStats& s);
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
    f.shadowTexture = shadowMap.texture();
    const Light* light = Light::main();
    if (!light) return f;
    f.lightDirection = light->transform().forward().normalized();
    f.lightColor = light->color * light->intensity;
    f.shadowRadius = ShadowRadius(light->shadows);
    if (f.shadowRadius < 0) return f;
    float half = std::max(RenderSettings::shadowDistance, 1.0f);
    Vector3 focus = f.cameraPosition + camera.transform().forward() * (half * 0.5f);
    ShadowFrame frame =
        FitShadowFrame(focus, f.lightDirection, half, std::max(2.0f * half, 100.0f), kShadowMapSize,
                       ShadowStepTexels(half, kShadowMapSize, kShadowStep));
    f.lightWorldToClip = frame.worldToClip;
    f.shadowStrength = light->shadowStrength;
    f.shadowTexel = 1.0f / kShadowMapSize;
    f.shadowBias = 0.05f / frame.depthRange;
    f.normalOffset = 1.5f * frame.texelSize;
    shadowMap.SetFiltered(light->shadows == LightShadows::Soft);
    // The map is kept from frame to frame; it is drawn again only when what it shows changed.
    std::vector<RenderItem> casters = ShadowCasters(items, Frustum(frame.worldToClip));
    if (shadowCache.NeedsRedraw(frame.worldToClip, casters))
        shadows.Draw(casters, frame.worldToClip, shadowMap, meshes, textures, s);
    return f;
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
    DrawHandOver handOver(kHandOverTriangles, s.triangles);
    for (const RenderItem& item : queue.opaque) {
        surfaces.Draw(item, meshes, textures, s);
        if (handOver.After(s.triangles)) glFlush();
    }
    for (const RenderItem& item : queue.transparent) surfaces.Draw(item, meshes, textures, s);
    surfaces.End();
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(bool gles, std::string& error) {
    auto impl = std::make_unique<Impl>();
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

}  // namespace by
