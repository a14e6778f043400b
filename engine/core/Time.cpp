/*
 * Getters read one shared TimeState afresh on each call, and setters check their input before
 * writing to it. While inFixedStep is set, time and deltaTime answer from the fixed clock, so the
 * same game code can run in either kind of step.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/TimeState.h"

namespace engine {
namespace detail {
TimeState& timeState() { return engineState<TimeState>(); }
}  // namespace detail

namespace Time {
using detail::timeState;
float time() { return timeState().inFixedStep ? static_cast<float>(timeState().fixedTime) : static_cast<float>(timeState().time); }
float deltaTime() { return timeState().inFixedStep ? timeState().fixedDeltaTime : timeState().deltaTime; }
float unscaledTime() { return static_cast<float>(timeState().unscaledTime); }
float unscaledDeltaTime() { return timeState().unscaledDeltaTime; }
float realDeltaTime() { return timeState().realDeltaTime; }
float realtimeSinceStartup() { return static_cast<float>(timeState().realtime); }
// Uses the frame clock even inside a fixed step, and subtracts before converting to float.
float timeSinceLevelLoad() { return static_cast<float>(timeState().time - timeState().levelLoadTime); }
float fixedDeltaTime() { return timeState().fixedDeltaTime; }
void setFixedDeltaTime(float s) {
  // The negated comparison also catches NaN. 0.0001 itself is refused, and a refused value leaves
  // the old step in place.
  if (!(s > 0.0001f) || !std::isfinite(s)) {
    log::error("Fixed time step must be positive");
    return;
  }
  timeState().fixedDeltaTime = s;
}
float fixedTime() { return static_cast<float>(timeState().fixedTime); }
float timeScale() { return timeState().timeScale; }
void setTimeScale(float s) {
  // Zero passes; NaN and infinity do not.
  if (!(s >= 0.0f) || !std::isfinite(s)) {
    log::error("Time scale must be zero or positive");
    return;
  }
  timeState().timeScale = s;
}
float maximumDeltaTime() { return timeState().maximumDeltaTime; }
void setMaximumDeltaTime(float s) {
  // Unlike the other two setters, this one ignores a bad value without logging.
  if (s > 0 && std::isfinite(s)) timeState().maximumDeltaTime = s;
}
int frameCount() { return timeState().frameCount; }
bool inFixedTimeStep() { return timeState().inFixedStep; }
}  // namespace Time
}  // namespace engine
