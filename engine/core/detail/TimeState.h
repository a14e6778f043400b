#pragma once
// The clock the engine advances and Time reads: engine state. Internal to
// the core.

namespace engine::detail {

struct TimeState {
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedTime = 0;
  double levelLoadTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float realDeltaTime = 0;  // uncapped
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

// The current engine's clock (the stand-by clock without one).
TimeState& timeState();

}  // namespace engine::detail
