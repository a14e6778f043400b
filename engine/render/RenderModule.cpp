/*
 * Turns the enabled components of the render world into one Frame per call of render() and hands
 * it to a backend. Each call first copies window and quality settings, then gathers lights and
 * cameras, culls and sorts the draws for each camera, and only then draws, runs the overlay, reads
 * back if asked and presents. create() picks a GL backend with a window or a silent one, and
 * shutdown() swaps in the silent one. The Frame holds raw pointers to components, so none may be
 * destroyed between gathering and drawFrame().
 */
#include "engine/render/RenderModule.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimeHistory.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/Window.h"

namespace engine {

namespace render_detail {

// A local static, so it exists by the time the first component registers, even from another file's
// static initialiser.
World& world() {
  static World w;
  return w;
}

namespace {

// Stands in when there is no window, and after shutdown(), so that render() can run its full
// course without testing for a backend.
class SilentBackend final : public RenderModule::Backend {
 public:
  bool gpu() const override { return false; }
  std::string name() const override { return "silent"; }
  void drawFrame(const Frame&) override {}
  int drawOverlay(const ImDrawData*) override { return 0; }
  bool readBack(PixelImage&) override { return false; }
  void present() override {}
  void shutdown() override {}
};

// Planes of a view-projection's frustum (GL clip space), inside when
// dot(n, p) + d >= 0.
struct Frustum {
  Vector4 planes[6];
  // A point is inside when -w <= x <= w, and likewise for y and z, so the sum and the difference
  // of row 3 with each other row give the six planes. They are left unnormalised, since
  // intersects() compares two values that both scale with the normal's length.
  explicit Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
      return Vector4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s);
    };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
  }
  bool intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
      // r is the box's reach along the plane normal: a box is rejected only when even its
      // innermost corner is outside one plane. Some boxes near a frustum corner pass though
      // nothing of them shows, but no visible box is dropped.
      float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
      if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -r) return false;
    }
    return true;
  }
};

float distanceToBox(const Vector3& p, const Bounds& b) {
  Vector3 lo = b.min(), hi = b.max();
  // Clamping gives the nearest point of the box; a point inside gives distance 0.
  Vector3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
  return Vector3::distance(p, q);
}

int shadowMapSize(ShadowResolution r) {
  switch (r) {
    case ShadowResolution::Low: return 512;
    case ShadowResolution::Medium: return 1024;
    case ShadowResolution::High: return 2048;
    case ShadowResolution::VeryHigh: return 4096;
  }
  return 1024;
}

// Each layer is one bit of the mask: layer 3 passes when the bit worth 8 is set.
bool inMask(int mask, const GameObject& g) { return (mask & (1 << g.layer())) != 0; }

}  // namespace

std::unique_ptr<RenderModule::Backend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace render_detail

using namespace render_detail;

namespace {

struct ScoredLight {
  std::uint16_t index;  // into Frame::lights
  float score;
};

}  // namespace

struct RenderModule::Timing {
  using Clock = std::chrono::steady_clock;
  bool started = false;
  Clock::time_point last;
  FrameTimeHistory frameMs;   // wall time between successive frames
  FrameTimeHistory renderMs;  // time spent drawing
  long long drawCallsTotal = 0;
  std::vector<std::pair<std::uint64_t, Matrix4x4>> previousViewProj;  // per camera
  // Kept from frame to frame so that a steady frame allocates nothing.
  Frame frame;
  std::vector<Camera*> cameras;
  // gatherLights() fills both lists in step, so index i means the same light in each.
  std::vector<const Light*> localLights;  // parallel to frame.lights
  std::vector<ScoredLight> candidates;
  std::vector<DrawItem> items;  // one renderer's
};

namespace {
// Set only while the overlay callback runs; current() returns null at other times.
RenderModule* gCurrent = nullptr;

// The brightest directional light; the local lights go to the frame's list.
Light* gatherLights(Frame& frame, std::vector<const Light*>& local) {
  Light* sun = nullptr;
  frame.lights.clear();
  local.clear();
  for (Light* light : world().lights.items) {
    if (!light->isActiveAndEnabled() || light->intensity <= 0) continue;
    if (light->type == LightType::Directional) {
      // Strictly greater, so of equally bright suns the first in the list stays. Brightness is the
      // intensity alone, and the directional lights not chosen are left out of the frame.
      if (!sun || light->intensity > sun->intensity) sun = light;
      continue;
    }
    // Indices are 16 bits; a frame never gets near that many lights.
    if (frame.lights.size() >= 0xffff) continue;
    PixelLight& pl = frame.lights.emplace_back();
    pl.position = light->transform().position();
    pl.range = light->range;
    pl.color = light->color * light->intensity;
    pl.spot = light->type == LightType::Spot;
    pl.direction = light->transform().forward();
    // spotAngle is the full cone, so 90 degrees gives cos 45 = 0.707; the clamp keeps the half
    // angle between 0.5 and 89.5 degrees and the cosine above 0.
    pl.cosHalfAngle = std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
    local.push_back(light);
  }
  return sun;
}

// Scores each light by its intensity and by how far the box lies into its range: intensity 2,
// range 10 and distance 4 give 2 * (1 - 0.4) = 1.2. The highest scores win.
void pickLights(DrawItem& item, const Bounds& b, const Frame& frame, const std::vector<const Light*>& local,
                std::vector<ScoredLight>& candidates, int limit) {
  candidates.clear();
  for (std::size_t i = 0; i < local.size(); ++i) {
    const PixelLight& l = frame.lights[i];
    float d = distanceToBox(l.position, b);
    // Also keeps a range of 0 from reaching the division below, as d is never negative.
    if (d >= l.range) continue;
    candidates.push_back({static_cast<std::uint16_t>(i), local[i]->intensity * (1.0f - d / l.range)});
  }
  std::sort(candidates.begin(), candidates.end(), [](auto& a, auto& c) { return a.score > c.score; });
  int n = std::min({limit, static_cast<int>(candidates.size()), kMaxPixelLights});
  item.lightCount = static_cast<std::uint8_t>(n);
  for (int i = 0; i < n; ++i)
    item.lights[static_cast<std::size_t>(i)] = candidates[static_cast<std::size_t>(i)].index;
}

// Empties a camera's lists, keeping their storage, and resets the rest.
void reset(CameraFrame& cf) {
  std::vector<DrawItem> casters = std::move(cf.shadow.casters), opaque = std::move(cf.opaque),
                        transparent = std::move(cf.transparent);
  std::vector<ParticleItem> particles = std::move(cf.particles);
  std::vector<FlareItem> flares = std::move(cf.flares);
  // Assigning a fresh CameraFrame would drop the lists' storage, so they are moved out first and
  // put back after. The assignment also clears last frame's post-processing pointers, which only
  // the last camera is given.
  cf = CameraFrame{};
  cf.shadow.casters = std::move(casters);
  cf.opaque = std::move(opaque);
  cf.transparent = std::move(transparent);
  cf.particles = std::move(particles);
  cf.flares = std::move(flares);
  cf.shadow.casters.clear();
  cf.opaque.clear();
  cf.transparent.clear();
  cf.particles.clear();
  cf.flares.clear();
}

// The enabled cameras by depth, equal depths in the order they were enabled
// (an insertion sort: stable, and a handful of cameras needs no buffer).
void gatherCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : world().cameras.items)
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The strict comparison stops at an equal depth. The last camera in the result is the one
  // render() gives the post-processing effects.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

// A light-space box around the part of the view within shadow distance.
Matrix4x4 shadowViewProj(const CameraFrame& cam, const Camera& c, const Vector3& travel, float distance,
                         int resolution) {
  float d = std::min(distance, c.farClipPlane);
  float halfH = d * std::tan(c.fieldOfView * 0.5f * math::kDeg2Rad);
  float halfW = halfH * c.aspect();
  Vector3 fwd = c.transform().forward();
  Vector3 center = cam.position + fwd * (d * 0.5f);
  // A sphere round the middle of the shadowed stretch reaches its far corners: with 40 m, 60
  // degrees and a 16:9 view, halfH is 23.1, halfW 41.1 and the radius 51.2. It does not depend on
  // where the camera looks, so the texel size stays fixed while the camera turns.
  float radius = Vector3(halfW, halfH, d * 0.5f).magnitude();
  // lookRotation needs an up vector that is not parallel to the light's direction, which world up
  // nearly is for a light from straight above.
  Vector3 up = std::fabs(travel.y) > 0.99f ? Vector3::forward() : Vector3::up();
  Quaternion rot = Quaternion::lookRotation(travel, up);
  Matrix4x4 lightToWorld = Matrix4x4::trs(Vector3::zero(), rot, Vector3::one());
  Matrix4x4 worldToLight = lightToWorld.inverse();
  // Snap the centre to whole texels so the edges do not shimmer as the camera moves.
  Vector3 lc = worldToLight.multiplyPoint3x4(center);
  // With radius 51.2 and a 1024 map, one texel covers 0.1 m.
  float texel = 2.0f * radius / static_cast<float>(resolution);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  // The eye stands three radii back and the depth range runs to six, so casters up to about three
  // radii from the centre towards the light still reach the map.
  Vector3 eye = lightToWorld.multiplyPoint3x4(lc) - travel * (radius * 3.0f);
  Matrix4x4 view = Matrix4x4::trs(eye, rot, Vector3::one()).inverse();
  Matrix4x4 proj = Matrix4x4::orthographic(-radius, radius, -radius, radius, 0.1f, radius * 6.0f);
  return proj * view;
}

// Adds one item per material to out and their triangles to the counter. With materialsNeeded
// false, as for shadows, submeshes without a material are added too, with a null material.
void addItems(std::vector<DrawItem>& out, Renderer* r, Mesh* mesh, const Matrix4x4& model,
              const std::vector<std::shared_ptr<Material>>& mats, float distance, int& triangles,
              bool materialsNeeded) {
  int n = static_cast<int>(mats.size());
  int subs = mesh->subMeshCount();
  if (!materialsNeeded) n = std::max(n, subs);
  for (int i = 0; i < n; ++i) {
    Material* m = i < static_cast<int>(mats.size()) ? mats[static_cast<std::size_t>(i)].get() : nullptr;
    if (materialsNeeded && !m) continue;
    // Materials beyond the last submesh draw that submesh again: two submeshes and three materials
    // give 0, 1, 1.
    int sub = std::min(i, subs - 1);
    int count = static_cast<int>(mesh->triangles(sub).size());
    if (count == 0) continue;
    DrawItem it;
    it.renderer = r;
    it.mesh = mesh;
    it.subMesh = sub;
    it.material = m;
    it.model = model;
    it.distance = distance;
    it.receiveShadows = r->receiveShadows;
    out.push_back(it);
    triangles += count / 3;
  }
}

}  // namespace

std::unique_ptr<RenderModule> RenderModule::create(const RenderOptions& options, std::string& error) {
  std::unique_ptr<RenderModule> m(new RenderModule());
  m->options_ = options;
  m->timing_ = std::make_unique<Timing>();
  // A headless run still needs a GPU when pictures are wanted from it; the window is then opened
  // offscreen.
  const bool wantGpu = !options.headless || !options.screenshotPath.empty() || options.readsBack;
  if (options.touch) Device::mutableFacts().hasTouchScreen = true;
  if (wantGpu) {
    WindowSettings ws;
    ws.title = options.title;
    ws.width = std::max(options.width, 1);
    ws.height = std::max(options.height, 1);
    ws.fullscreen = options.fullscreen;
    ws.offscreen = options.headless;
    ws.swapInterval = Device::vSyncCount();
    m->window_ = Window::open(ws, error);
    if (!m->window_) return nullptr;
    m->backend_ = makeGlBackend(*m->window_, error);
    if (!m->backend_) return nullptr;
    // The drawable size can differ from the size asked for, in fullscreen or on high-density
    // displays, so Screen takes the real one.
    Vector2Int s = m->window_->drawableSize();
    Screen::setSize(s.x, s.y);
    Screen::setFullScreen(m->window_->fullscreen());
    Device::mutableFacts().graphicsDeviceName = m->window_->rendererName();
    log::info("Drawing with " + m->window_->description());
  } else {
    m->backend_ = makeSilentBackend();
    Screen::setSize(std::max(options.width, 1), std::max(options.height, 1));
  }
  return m;
}

RenderModule::~RenderModule() {
  // Runs before the members are destroyed, so the window still exists. create() may have failed
  // before a backend was made, hence the test.
  if (backend_) backend_->shutdown();
}

bool RenderModule::hasGpu() const { return backend_ && backend_->gpu(); }
Window* RenderModule::window() const { return window_.get(); }
RenderModule* RenderModule::current() { return gCurrent; }

void RenderModule::applyPlatformSettings() {
  if (!window_) return;
  window_->setSwapInterval(Device::vSyncCount());
  if (Screen::fullScreen() != window_->fullscreen()) window_->setFullscreen(Screen::fullScreen());
  Vector2Int s = window_->drawableSize();
  // A zero size, as a minimised window may report, is ignored and Screen keeps its last size.
  if (s.x > 0 && s.y > 0 && (s.x != Screen::width() || s.y != Screen::height())) Screen::setSize(s.x, s.y);
}

void RenderModule::render() {
  using Clock = Timing::Clock;
  auto start = Clock::now();
  applyPlatformSettings();

  Frame& frame = timing_->frame;
  frame.width = std::max(Screen::width(), 1);
  frame.height = std::max(Screen::height(), 1);
  frame.samples = QualitySettings::antiAliasing();
  frame.textureLimit = QualitySettings::masterTextureLimit();
  AnisotropicFiltering af = QualitySettings::anisotropicFiltering();
  frame.anisotropy = af == AnisotropicFiltering::Disable ? 1 : 0;
  frame.forceAnisotropy = af == AnisotropicFiltering::ForceEnable;

  FrameStats stats;
  // Cleared once before the camera loop, so that visible_ ends up true if at least one camera
  // gathered the renderer.
  for (Renderer* r : world().renderers.items) r->visible_ = false;
  const RenderSettings& rs = RenderSettings::current();
  Light* const sun = gatherLights(frame, timing_->localLights);
  const int pixelLights = QualitySettings::pixelLightCount();
  const bool shadowsAllowed =
      QualitySettings::shadows() != ShadowQuality::Disable && QualitySettings::shadowDistance() > 0;

  PostProcessVolume* volume = PostProcessVolume::active();
  const DepthOfField* dof = nullptr;
  const MotionBlur* blur = nullptr;
  // weight is only tested against 0; its size does not scale the effects here.
  if (volume && volume->weight > 0) {
    if (auto* d = volume->profile->tryGet<DepthOfField>(); d && d->active) dof = d;
    if (auto* b = volume->profile->tryGet<MotionBlur>(); b && b->active && b->intensity > 0) blur = b;
  }

  std::vector<Camera*>& cameras = timing_->cameras;
  gatherCameras(cameras);
  // Only the surplus is dropped; the frames kept bring their lists' storage along to reset().
  if (frame.cameras.size() > cameras.size()) frame.cameras.resize(cameras.size());
  while (frame.cameras.size() < cameras.size()) frame.cameras.emplace_back();
  for (std::size_t ci = 0; ci < cameras.size(); ++ci) {
    Camera* c = cameras[ci];
    CameraFrame& cf = frame.cameras[ci];
    reset(cf);
    cf.camera = c;
    cf.view = c->worldToCameraMatrix();
    cf.proj = c->projectionMatrix();
    cf.viewProj = cf.proj * cf.view;
    cf.position = c->transform().position();
    cf.nearPlane = c->nearClipPlane;
    cf.farPlane = c->farClipPlane;
    cf.background = c->backgroundColor;
    cf.clearColor = c->clearFlags == CameraClearFlags::Skybox || c->clearFlags == CameraClearFlags::SolidColor;
    cf.clearDepth = c->clearFlags != CameraClearFlags::Nothing;
    // Without a skybox material the Skybox flag falls back to clearing with the background colour,
    // since clearColor stays true.
    cf.drawSky = c->clearFlags == CameraClearFlags::Skybox && rs.skybox != nullptr;
    if (cf.drawSky) {
      cf.sky = skyColorsOf(*rs.skybox);
      cf.clearColor = false;  // the sky covers every pixel
    }
    if (sun) {
      cf.hasSun = true;
      cf.sunTravel = sun->transform().forward();
      cf.sunColor = sun->color * sun->intensity;
    }
    cf.ambient = rs.ambientLight;
    if (rs.fog) {
      cf.fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
      cf.fogColor = rs.fogColor;
      cf.fogDensity = rs.fogDensity;
      cf.fogStart = rs.fogStartDistance;
      cf.fogEnd = rs.fogEndDistance;
    }
    if (cf.drawSky) ++stats.drawCalls;

    const bool shadows = shadowsAllowed && sun && sun->shadows != LightShadows::None;
    if (shadows) {
      cf.shadow.on = true;
      cf.shadow.soft = sun->shadows == LightShadows::Soft && QualitySettings::shadows() == ShadowQuality::All;
      cf.shadow.strength = math::clamp01(sun->shadowStrength);
      cf.shadow.resolution = shadowMapSize(QualitySettings::shadowResolution());
      cf.shadow.lightViewProj =
          shadowViewProj(cf, *c, cf.sunTravel, QualitySettings::shadowDistance(), cf.shadow.resolution);
    }
    Frustum view(cf.viewProj);
    Frustum light(cf.shadow.lightViewProj);
    for (Renderer* r : world().renderers.items) {
      if (!r->isActiveAndEnabled()) continue;
      auto* mr = dynamic_cast<MeshRenderer*>(r);
      Mesh* mesh = mr ? mr->drawnMesh() : nullptr;
      if (!mesh || mesh->vertexCount() == 0) continue;
      const GameObject& g = r->gameObject();
      const Matrix4x4& model = r->transform().localToWorldMatrix();
      const Bounds wb = mesh->bounds().transformed(model);
      // Casters are tested against the light's box, ahead of the camera's mask and view tests,
      // because an object off screen can still throw a shadow into view.
      if (shadows && r->shadowCastingMode == ShadowCastingMode::On && light.intersects(wb)) {
        int tris = 0;
        size_t before = cf.shadow.casters.size();
        addItems(cf.shadow.casters, r, mesh, model, r->sharedMaterials(), 0, tris, false);
        stats.shadowCasters += static_cast<int>(cf.shadow.casters.size() - before);
      }
      if (!inMask(c->cullingMask, g) || !view.intersects(wb)) continue;
      std::vector<DrawItem>& items = timing_->items;
      items.clear();
      // Each submesh gets the distance of the whole renderer's box centre, so the submeshes of one
      // renderer tie and need order to stay in sequence when blended.
      addItems(items, r, mesh, model, r->sharedMaterials(), Vector3::distance(wb.center, cf.position),
               stats.triangles, true);
      if (items.empty()) continue;
      r->visible_ = true;
      for (DrawItem& it : items) {
        if (it.material->shading == MaterialShading::Lit)
          pickLights(it, wb, frame, timing_->localLights, timing_->candidates, pixelLights);
        if (it.material->blend == BlendMode::Opaque) {
          cf.opaque.push_back(it);
        } else {
          it.order = static_cast<std::uint32_t>(cf.transparent.size());
          cf.transparent.push_back(it);
        }
      }
    }
    // Nearest first lets the depth test reject hidden pixels before they are shaded.
    std::sort(cf.opaque.begin(), cf.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    // Back to front, equals in the order gathered (as a stable sort, without its buffer).
    std::sort(cf.transparent.begin(), cf.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.distance > b.distance || (a.distance == b.distance && a.order < b.order);
    });
    for (ParticleSystem* ps : world().particles.items) {
      if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
      if (!inMask(c->cullingMask, ps->gameObject())) continue;
      cf.particles.push_back({ps, ps->material.get(), ps->particleCount()});
      stats.particles += ps->particleCount();
      ++stats.particleSystems;
    }
    for (LensFlare* f : world().flares.items) {
      if (!f->isActiveAndEnabled() || f->intensity <= 0) continue;
      if (!inMask(c->cullingMask, f->gameObject())) continue;
      Vector3 p = f->transform().position();
      // The dot product is the depth along the view direction, so this drops flares that lie no
      // deeper than the near plane.
      if (Vector3::dot(p - cf.position, c->transform().forward()) <= c->nearClipPlane) continue;
      Color col = f->color;
      if (auto* l = f->gameObject().getComponent<Light>()) col = col * l->color;
      cf.flares.push_back({p, f->scale, col * f->intensity});
      ++stats.flares;
    }
    // Each particle system counts as one draw call, and all flares of a camera together as one.
    stats.drawCalls += static_cast<int>(cf.shadow.casters.size() + cf.opaque.size() + cf.transparent.size() +
                                        cf.particles.size() + (cf.flares.empty() ? 0 : 1));
    ++stats.cameras;
  }
  if (!frame.cameras.empty()) {
    CameraFrame& last = frame.cameras.back();
    auto& prev = timing_->previousViewProj;
    // Looked up before prev is cleared below. A camera without an entry, as in its first frame,
    // has no earlier matrix to compare with, and its motion blur is not counted as a draw.
    auto it = std::find_if(prev.begin(), prev.end(), [&](auto& p) { return p.first == last.camera->instanceId(); });
    last.post.depthOfField = dof;
    last.post.motionBlur = blur;
    last.post.hasPrevious = it != prev.end();
    if (last.post.hasPrevious) last.post.previousViewProj = it->second;
    if (dof) ++stats.drawCalls;
    if (blur && last.post.hasPrevious) ++stats.drawCalls;
    prev.clear();
    for (const CameraFrame& cf : frame.cameras) {
      auto same = std::find_if(prev.begin(), prev.end(), [&](auto& p) { return p.first == cf.camera->instanceId(); });
      if (same != prev.end()) same->second = cf.viewProj;
      else prev.emplace_back(cf.camera->instanceId(), cf.viewProj);
    }
  }
  // Counted after all cameras, so a renderer seen by two of them counts once.
  for (Renderer* r : world().renderers.items)
    if (r->visible_) ++stats.visibleRenderers;

  auto gathered = Clock::now();
  stats.gatherUs = std::chrono::duration<double, std::micro>(gathered - start).count();
  backend_->drawFrame(frame);
  auto drawn = Clock::now();
  stats.submitUs = std::chrono::duration<double, std::micro>(drawn - gathered).count();
  // Published before the overlay runs, so that it can show this frame's counts.
  stats_ = stats;
  if (overlay_) {
    gCurrent = this;
    // An exception must not escape: gCurrent has to return to null and the frame still has to be
    // presented.
    try {
      overlay_();
    } catch (const std::exception& e) {
      log::exception(e);
    } catch (...) {
      log::exception("unknown exception in the overlay");
    }
    gCurrent = nullptr;
  }
  auto overlaid = Clock::now();
  stats_.overlayUs = std::chrono::duration<double, std::micro>(overlaid - drawn).count();
  ++frames_;
  const bool screenshotNow = !options_.screenshotPath.empty() && !screenshotWritten_ &&
                             Time::frameCount() >= options_.screenshotFrame;
  // Read after the overlay, so whatever it drew is included, and before present(), since the back
  // buffer's contents are undefined after a swap.
  if (captureNext_ || screenshotNow) {
    captureNext_ = false;
    if (!backend_->readBack(captured_)) {
      // Drops the older picture, so a failed read cannot pass for a new one.
      captured_ = {};
      if (screenshotNow) log::error("Screenshot: the frame could not be read back");
    }
    if (screenshotNow) {
      screenshotWritten_ = true;  // once, even when it failed
      screenshotSaved_ = !captured_.empty() && writePng(options_.screenshotPath, captured_);
      if (screenshotSaved_)
        log::info("Screenshot of frame " + std::to_string(Time::frameCount()) + " written to " +
                  options_.screenshotPath);
      if (options_.quitAfterScreenshot) Application::quit();
    }
  }
  auto presenting = Clock::now();
  backend_->present();

  auto end = Clock::now();
  // submitUs is drawFrame() plus present(), including a wait for vertical sync, but not the
  // overlay.
  stats_.submitUs += std::chrono::duration<double, std::micro>(end - presenting).count();
  timing_->renderMs.add(std::chrono::duration<float, std::milli>(end - start).count());
  // Measured from start to start, so frameMs covers the whole loop, game logic included, while
  // renderMs covers this method. The first frame has no predecessor and adds no sample.
  if (timing_->started)
    timing_->frameMs.add(std::chrono::duration<float, std::milli>(start - timing_->last).count());
  timing_->started = true;
  timing_->last = start;
  timing_->drawCallsTotal += stats_.drawCalls;
}

void RenderModule::sceneUnloading(Scene&) {
  RenderSettings::reset();
  // Otherwise the first frame of the next scene could blur from a camera position in the old one.
  timing_->previousViewProj.clear();
}

void RenderModule::shutdown() {
  if (!options_.screenshotPath.empty() && !screenshotWritten_)
    log::warning("Screenshot: the run ended before frame " + std::to_string(options_.screenshotFrame));
  // The backend goes before the window it was built on. The silent one takes its place so that a
  // later render() or report() still finds a backend.
  if (backend_) backend_->shutdown();
  backend_ = makeSilentBackend();
  window_.reset();
}

void RenderModule::report(nlohmann::json& out) {
  auto summary = [](const FrameTimeHistory& h) {
    nlohmann::json j = nlohmann::json::object();
    if (h.count() == 0) return j;
    j["mean"] = h.mean();
    j["p50"] = h.percentile(0.5);
    j["p95"] = h.percentile(0.95);
    j["max"] = h.max();
    return j;
  };
  nlohmann::json r;
  r["backend"] = backend_ ? backend_->name() : "none";
  if (window_) r["gl"] = window_->description();
  r["frames"] = frames_;
  r["width"] = Screen::width();
  r["height"] = Screen::height();
  r["qualityLevel"] = QualitySettings::getQualityLevel();
  r["drawCallsLastFrame"] = stats_.drawCalls;
  r["drawCallsPerFrame"] = frames_ ? static_cast<double>(timing_->drawCallsTotal) / frames_ : 0.0;
  r["visibleRenderers"] = stats_.visibleRenderers;
  r["particles"] = stats_.particles;
  r["frameTimeMs"] = summary(timing_->frameMs);
  r["renderTimeMs"] = summary(timing_->renderMs);
  // An empty string says that a screenshot was asked for but not saved; the key is absent when
  // none was asked for.
  if (!options_.screenshotPath.empty()) r["screenshot"] = screenshotSaved_ ? options_.screenshotPath : "";
  out["render"] = r;
}

RenderModule* installRender(Engine& engine, const RenderOptions& options, std::string* error) {
  // A second call returns the module already there and ignores its options.
  if (auto* m = engine.module<RenderModule>()) return m;
  installInput(engine);
  std::string why;
  auto m = RenderModule::create(options, why);
  if (!m) {
    if (error) *error = why;  // the caller tells the player
    else log::error("Drawing is not available: " + why);
    return nullptr;
  }
  return engine.addModule(std::move(m));
}

}  // namespace engine
