#pragma once
// The SDL window and its GL context. A real window on a desktop or phone, or
// SDL's offscreen driver (a GL context through EGL, no display needed) for
// screenshots of headless runs.

#include <memory>
#include <string>

#include "engine/math/Vector.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Racer";
  int width = 1280;  // points
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  // SDL's offscreen driver
  int swapInterval = 0;    // 0 off, 1 every refresh
};

class Window {
 public:
  // Null with a one-line reason in error when no window or context opens.
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void swap();
  // Applies vertical sync; a driver that refuses keeps its own choice.
  void setSwapInterval(int interval);
  int swapInterval() const { return swapInterval_; }
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Size of the default framebuffer in pixels.
  Vector2Int drawableSize() const;
  bool offscreen() const { return settings_.offscreen; }
  // "OpenGL 4.5 (Core Profile) Mesa ... | llvmpipe ..." and the like.
  const std::string& description() const { return description_; }
  const std::string& rendererName() const { return rendererName_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int swapInterval_ = -100;
  bool fullscreen_ = false;
  std::string description_;
  std::string rendererName_;
};

}  // namespace engine
