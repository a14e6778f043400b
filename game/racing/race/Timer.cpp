/*
 * Recomputes the elapsed time from a start stamp each frame instead of summing frame times, so no
 * rounding error builds up.
 */
#include "game/racing/race/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace game {

void Timer::start() { starttime = engine::Time::time(); }

void Timer::update() {
  timecount = engine::Time::time() - starttime;
  // 83.5 s splits into 1 minute, 23 seconds and 50 hundredths.
  minutes = static_cast<int>(std::floor(timecount / 60.0f));
  seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
  fraction = static_cast<int>(std::floor(std::fmod(timecount * 100.0f, 100.0f)));
  if (!timerLabel) return;
  char text[48];
  std::snprintf(text, sizeof text, "%02d : %02d : %02d", minutes, seconds, fraction);
  timerLabel->setText(text);
}

}  // namespace game
