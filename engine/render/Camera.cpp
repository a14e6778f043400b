/*
 * Keeps enabled cameras in the render world's list and converts points between world, viewport and
 * screen. The conversions share the view and projection matrices, which are rebuilt on each call
 * from the transform, the public fields and the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/detail/RenderWorld.h"

namespace engine {

// Removal is repeated on disable, destroy and destruction, so the list keeps no pointer to a dead
// camera.
Camera::~Camera() { render_detail::world().cameras.remove(this); }
void Camera::onEnable() { render_detail::world().cameras.add(this); }
void Camera::onDisable() { render_detail::world().cameras.remove(this); }
void Camera::onDestroy() { render_detail::world().cameras.remove(this); }

// Follows the list's order, not depth.
Camera* Camera::main() {
  for (Camera* c : render_detail::world().cameras.items)
    if (c->isActiveAndEnabled() && c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> r;
  for (Camera* c : render_detail::world().cameras.items)
    if (c->isActiveAndEnabled()) r.push_back(c);
  // Stable, so cameras of equal depth keep their order in the list.
  std::stable_sort(r.begin(), r.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return r;
}

float Camera::aspect() const {
  int w = Screen::width(), h = Screen::height();
  // Without a screen size, 16:9 avoids a division by zero.
  return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 16.0f / 9.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Unit scale keeps the object's own scale out of the view.
  return Matrix4x4::trs(t.position(), t.rotation(), Vector3::one()).inverse();
}

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
  Vector3 v = worldToCameraMatrix().multiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
  float w = clip.w != 0 ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, v.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
  Vector3 vp = worldToViewportPoint(world);
  return {vp.x * static_cast<float>(Screen::width()), vp.y * static_cast<float>(Screen::height()), vp.z};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
  float w = static_cast<float>(std::max(Screen::width(), 1));
  float h = static_cast<float>(std::max(Screen::height(), 1));
  // Maps pixels to -1..1: x = 1440 on a width of 1920 gives 0.75 * 2 - 1 = 0.5.
  float nx = screen.x / w * 2.0f - 1.0f, ny = screen.y / h * 2.0f - 1.0f;
  Matrix4x4 p = projectionMatrix();
  // Undo the projection at view depth z.
  Vector3 view{nx * screen.z / p.at(0, 0), ny * screen.z / p.at(1, 1), screen.z};
  return worldToCameraMatrix().inverse().multiplyPoint3x4(view);
}

// Copies settings only; the clone joins the camera list through its own onEnable. A new setting
// must be added here or clones revert to its default.
std::unique_ptr<Component> Camera::clone() const {
  auto c = std::make_unique<Camera>();
  c->fieldOfView = fieldOfView;
  c->nearClipPlane = nearClipPlane;
  c->farClipPlane = farClipPlane;
  c->clearFlags = clearFlags;
  c->backgroundColor = backgroundColor;
  c->depth = depth;
  c->cullingMask = cullingMask;
  return c;
}

std::unique_ptr<Component> CameraRenderData::clone() const {
  auto c = std::make_unique<CameraRenderData>();
  c->antialiasing = antialiasing;
  c->taaQuality = taaQuality;
  return c;
}

}  // namespace engine
