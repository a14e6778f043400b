#pragma once
// The input step of the frame: pumps the platform's event queue (when SDL's
// event subsystem runs), turns key, mouse, finger, sensor and text events
// into the frame's input state, starts and stops the platform's text input
// as input fields ask, raises quit, focus, foreground and resize, applies
// test injections and advances the axes.

#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

class InputModule final : public EngineModule {
 public:
  InputModule();
  ~InputModule() override;

  void input() override;
  void shutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Adds the input module to the engine, once; returns the one it has.
InputModule* installInput(Engine& engine);

}  // namespace engine
