#pragma once
// Game time of the current engine. Seconds throughout.

namespace engine::Time {

// Scaled time since start-up, and this frame's scaled step (the fixed step
// inside fixedUpdate).
float time();
float deltaTime();
float unscaledTime();
float unscaledDeltaTime();
// This frame's real step, not capped by maximumDeltaTime (simulated seconds
// on a simulated clock): what a frame-rate measure needs.
float realDeltaTime();
// Real seconds since start-up (simulated seconds on a simulated clock).
float realtimeSinceStartup();
float timeSinceLevelLoad();
float fixedDeltaTime();
void setFixedDeltaTime(float s);
float fixedTime();
float timeScale();
// Negative values are refused with an error.
void setTimeScale(float s);
// Frame time cap before scaling (default 1/3 s).
float maximumDeltaTime();
void setMaximumDeltaTime(float s);
int frameCount();
bool inFixedTimeStep();

}  // namespace engine::Time
