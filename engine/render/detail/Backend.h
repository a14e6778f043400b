#pragma once
// Inside the render library: what a drawing backend does with a frame.

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/detail/FrameData.h"

struct ImDrawData;

namespace engine {

class Window;

struct RenderModule::Backend {
  virtual ~Backend() = default;
  virtual bool gpu() const = 0;
  virtual std::string name() const = 0;
  // Draws the scene and its post passes; the result is on the default
  // framebuffer afterwards.
  virtual void drawFrame(const render_detail::Frame& frame) = 0;
  // Draws UI draw data over it; returns the draws made.
  virtual int drawOverlay(const ImDrawData* data) = 0;
  virtual bool readBack(PixelImage& out) = 0;
  virtual void present() = 0;
  virtual void shutdown() = 0;
};

namespace render_detail {
std::unique_ptr<RenderModule::Backend> makeGlBackend(Window& window, std::string& error);
std::unique_ptr<RenderModule::Backend> makeSilentBackend();
}  // namespace render_detail

}  // namespace engine
