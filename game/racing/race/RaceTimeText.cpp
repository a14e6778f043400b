#include "game/racing/race/RaceTimeText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string FormatRaceTime(float totalSeconds) {
  const double t = totalSeconds;
  // Printed as whole doubles, so no time is too large to show.
  const double minutes = std::floor(t / 60.0);
  const double seconds = std::floor(std::fmod(t, 60.0));
  const double hundredths = std::floor(std::fmod(t * 100.0, 100.0));
  char text[400];
  std::snprintf(text, sizeof text, "%02.0f : %02.0f : %02.0f", minutes, seconds, hundredths);
  return text;
}

}  // namespace game
