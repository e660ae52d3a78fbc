#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"

namespace by {

namespace detail {
// Puts a camera on the list of cameras that exist, copies included, until it is destroyed.
class CameraListing {
  protected:
    CameraListing();
    CameraListing(const CameraListing&);
    CameraListing& operator=(const CameraListing&) { return *this; }
    ~CameraListing();
};
}  // namespace detail

// A perspective camera looking down its object's +z. Screen points are in pixels with the
// origin at the bottom-left corner of the screen; z of a screen point is the distance from
// the camera along its forward axis.
class Camera : public Component, private detail::CameraListing {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    Color backgroundColor = Color::Hex(0x8fc8f0);
    int depth = 0;  // higher draws later

    // The enabled camera on an active object tagged "MainCamera" (the lowest depth first).
    static Camera* main();

    float aspect() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
