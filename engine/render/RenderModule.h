#pragma once
// Drawing, as a module of the frame loop. Every frame (after lateUpdate) it
// gathers the enabled cameras, renderers, lights, particles, flares and the
// post-processing volume into one frame description and hands it to a
// backend: OpenGL in a window (or in SDL's offscreen driver for screenshots),
// or a silent backend for headless runs that keeps the same figures (draw
// calls, visible renderers, particles), so tests can read what would be shown.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/render/PixelImage.h"

namespace engine {

class Engine;
class Window;

struct RenderOptions {
  bool headless = false;  // no window; GL only when a screenshot is asked for
  int width = 1280;       // window size in points (pixels when headless)
  int height = 720;
  bool fullscreen = false;
  std::string screenshotPath;  // empty: none
  int screenshotFrame = 1;     // the frame (Time::frameCount) to capture
  bool quitAfterScreenshot = false;
  bool readsBack = false;  // frames will be read back (requestCapture): headless draws with GL too
  bool touch = false;  // pose as a touch device: the left mouse button is a finger
  std::string title = "Racer";
};

// What the last frame drew (or, headless, would have drawn).
struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;  // scene, shadow, post and overlay draws
  int visibleRenderers = 0;
  int shadowCasters = 0;
  int particleSystems = 0;
  int particles = 0;
  int flares = 0;
  int triangles = 0;
  int overlayDrawCalls = 0;
  // CPU time, microseconds: building the frame's draw lists from the scene,
  // handing them to the backend (and presenting), and the overlay.
  double gatherUs = 0;
  double submitUs = 0;
  double overlayUs = 0;
};

class RenderModule final : public EngineModule {
 public:
  // Null, with a one-line reason in error, when a window or GL context was
  // needed and could not be opened.
  static std::unique_ptr<RenderModule> create(const RenderOptions& options, std::string& error);
  ~RenderModule() override;

  void render() override;
  void sceneUnloading(Scene& scene) override;
  void shutdown() override;
  void report(nlohmann::json& out) override;

  const RenderOptions& options() const { return options_; }
  // Drawing into a real GL context (window or offscreen).
  bool hasGpu() const;
  Window* window() const;
  const FrameStats& lastFrame() const { return stats_; }
  int framesRendered() const { return frames_; }

  // Called after the scene is drawn, to draw the UI over it.
  void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
  // Reads the next frame back once it is drawn (GL only); see capturedFrame.
  void requestCapture() { captureNext_ = true; }
  const PixelImage& capturedFrame() const { return captured_; }
  // The --screenshot frame came (written is true even when the write failed),
  // and its PNG was saved.
  bool screenshotWritten() const { return screenshotWritten_; }
  bool screenshotSaved() const { return screenshotSaved_; }

  // The module drawing now (inside render), for the UI's draw call.
  static RenderModule* current();
  // Counts draws made by the overlay (the UI's draw data).
  void addOverlayDrawCalls(int n) { stats_.overlayDrawCalls += n; stats_.drawCalls += n; }
  struct Backend;
  Backend* backend() const { return backend_.get(); }

 private:
  RenderModule() = default;
  void applyPlatformSettings();

  RenderOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Backend> backend_;
  std::function<void()> overlay_;
  FrameStats stats_;
  int frames_ = 0;
  bool captureNext_ = false;
  PixelImage captured_;
  bool screenshotWritten_ = false;
  bool screenshotSaved_ = false;
  struct Timing;
  std::unique_ptr<Timing> timing_;
};

// Makes the render module (and the input module, when the engine has none)
// and adds it to the engine. Null, with the reason in error, when no window
// could be opened.
RenderModule* installRender(Engine& engine, const RenderOptions& options, std::string* error = nullptr);

}  // namespace engine
