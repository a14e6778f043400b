#pragma once
// The UI in the frame loop: after lateUpdate it lays out every canvas and
// builds Dear ImGui draw lists from the widget trees (canvases in sorting
// order), then hands the draw data to the renderer's overlay. Headless, the
// draw data is built the same way, so tests can read the geometry.

#include <memory>

#include "engine/core/EngineModule.h"

struct ImDrawData;

namespace engine {

class Engine;

struct UiFrameStats {
  int canvases = 0;
  int graphics = 0;
  int drawLists = 0;
  int vertices = 0;
  int indices = 0;
  double buildUs = 0;  // CPU time laying out and building the draw data
};

class UiModule final : public EngineModule {
 public:
  UiModule();
  ~UiModule() override;

  void render() override;
  void shutdown() override;
  void report(nlohmann::json& out) override;

  // Lays out and builds this frame's draw data; once per frame unless forced.
  const ImDrawData* buildDrawData(bool force = false);
  // The last draw data built (null before the first).
  const ImDrawData* drawData() const;
  const UiFrameStats& lastFrame() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Adds the UI module to the engine, once, and wires it to the renderer when
// there is one; returns the module it has.
UiModule* installUi(Engine& engine);

}  // namespace engine
