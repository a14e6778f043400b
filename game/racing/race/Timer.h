#pragma once
// A running clock in a text label: game seconds since the component started
// (not since the start signal), as minutes, seconds and hundredths in the
// results' format "00 : 00 : 00". It stands still while the game is paused.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class Timer : public engine::Component {
 public:
  engine::Ref<engine::Text> timerLabel;
  float starttime = 0;  // game time at the start
  float timecount = 0;  // seconds since then
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;  // hundredths

  void start() override;
  void update() override;
};

}  // namespace game
