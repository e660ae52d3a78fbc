#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Mathf.h"

namespace by {

namespace {

// Every camera component that exists. Not run state to reset: it follows the cameras' own
// lifetimes, whatever run they belong to.
std::vector<detail::CameraListing*>& LiveCameras() {
    static std::vector<detail::CameraListing*> cameras;
    return cameras;
}

bool IsMainCandidate(const Camera& c) {
    static const std::string kTag = "MainCamera";  // made once: this runs several times a frame
    return c.isActiveAndEnabled() && c.gameObject().CompareTag(kTag);
}

}  // namespace

detail::CameraListing::CameraListing() {
    LiveCameras().push_back(this);
}

detail::CameraListing::CameraListing(const CameraListing&) {
    LiveCameras().push_back(this);
}

detail::CameraListing::~CameraListing() {
    auto& cameras = LiveCameras();
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}

Camera* Camera::main() {
    // Called several times a frame (the aim ray, drawing): a walk over the few cameras instead
    // of over every component of the scenes.
    Engine& engine = Engine::Instance();
    Camera* best = nullptr;
    bool tie = false;
    for (detail::CameraListing* listed : LiveCameras()) {
        Camera* c = static_cast<Camera*>(listed);
        if (!IsMainCandidate(*c) || c->gameObject().destroyed()) continue;
        const Scene* scene = c->gameObject().scene();
        if (scene != &engine.activeScene() && scene != &engine.persistentScene()) continue;
        if (!best || c->depth < best->depth) {
            best = c;
            tie = false;
        } else if (c->depth == best->depth) {
            tie = true;
        }
    }
    if (!tie) return best;
    // Of equal depths the first in the scenes' order wins.
    best = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!IsMainCandidate(*c)) continue;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

float Camera::aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float x = (vp.x * 2.0f - 1.0f) * tanHalf * aspect();
    float y = (vp.y * 2.0f - 1.0f) * tanHalf;
    Vector3 localDir = Vector3(x, y, 1.0f).normalized();
    Vector3 dir = transform().rotation() * localDir;
    // The ray starts on the near plane, as rays through the screen do.
    Vector3 origin = transform().position() + dir * (nearClipPlane / localDir.z);
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    return ViewportPointToRay({w > 0 ? sp.x / w : 0.5f, h > 0 ? sp.y / h : 0.5f, sp.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (p - transform().position());
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float nx = local.x / (local.z * tanHalf * aspect());
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1.0f) * 0.5f * Screen::width, (ny + 1.0f) * 0.5f * Screen::height, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    Ray r = ScreenPointToRay(sp);
    Vector3 local = Quaternion::Inverse(transform().rotation()) * r.direction;
    // z is depth along the forward axis, not distance along the ray.
    float t = local.z > 1e-6f ? sp.z / local.z : sp.z;
    return transform().position() + r.direction * t;
}

}  // namespace by
