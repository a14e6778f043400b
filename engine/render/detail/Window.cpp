/*
 * Opens an SDL window with an OpenGL context, loads the GL entry points, and afterwards handles
 * buffer swaps, vertical sync, fullscreen and size queries. Opening runs in a fixed order: hints,
 * video subsystem, context attributes, window, context, then GL loading, as each step relies on
 * the ones before. A failed step fills in the error text and returns null.
 */
#include "engine/render/detail/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/detail/GlApi.h"

namespace engine {

namespace {

void* procAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

// Must run before the window is created, since SDL picks the window's pixel format from these
// values. RACER_GLES selects an ES 3.0 context, otherwise a 3.3 core one.
void setContextAttributes() {
#if defined(RACER_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
  // Override priority beats an SDL_VIDEODRIVER environment variable, and the driver is chosen
  // during video init, so this has to come first.
  if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Fingers arrive as fingers; the mouse stays the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
#if defined(__linux__) && !defined(__ANDROID__)
  // Without these SDL would fall back to drawing offscreen, unseen.
  auto unset = [](const char* v) { return !std::getenv(v) || !*std::getenv(v); };
  if (!settings.offscreen && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    error = "no display could be opened (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL can succeed with a driver that shows nothing. No Window exists yet to clean up, so the
  // subsystem is released by hand here.
  if (!settings.offscreen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display could be opened (only SDL's " + std::string(driver) + " driver is available)";
    return nullptr;
  }
  // From here on the destructor undoes the video init, so later failures simply return.
  std::unique_ptr<Window> w(new Window());
  w->settings_ = settings;
  setContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen && !settings.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                settings.width, settings.height, flags);
  if (!w->window_) {
    error = std::string("the window could not be created (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->fullscreen_ = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL context could be created (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  const char* missing = nullptr;
  // Entry points can be looked up reliably only once the context is current.
  if (!gl::load(&procAddress, &missing)) {
    error = std::string("the OpenGL driver lacks ") + (missing ? missing : "an entry point");
    return nullptr;
  }
  auto str = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(gl::glGetString(e));
    return std::string(s ? s : "");
  };
  w->rendererName_ = str(GL_RENDERER);
  w->description_ = str(GL_VERSION) + " | " + w->rendererName_;
  w->setSwapInterval(settings.swapInterval);
  return w;
}

// Tears down in reverse order and copes with a half-opened window, where the context or the window
// may still be null.
Window::~Window() {
  if (context_) {
    gl::unload();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setSwapInterval(int interval) {
  if (interval == swapInterval_) return;
  swapInterval_ = interval;
  // Values above 1 are treated as 1, and negative ones as off. The request is remembered even if
  // the driver refuses it, so asking again for the same value does nothing.
  if (SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0) != 0 && interval > 0)
    log::info(std::string("vertical sync is not available: ") + SDL_GetError());
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen_ || settings_.offscreen) return;
  // The flag changes only when SDL reports success, so a failed switch can be tried again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

Vector2Int Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // The size is in pixels, which on high-density screens can exceed the window's own size; that
  // smaller figure serves only as a fallback.
  if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

}  // namespace engine
