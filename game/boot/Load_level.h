#pragma once
// A loading bar that fills itself from 0.1 to 1 in real time, a step every
// tick, and can stop once at a popup until the popup is closed. It starts
// again from 0.1 every time it is enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class Load_level : public engine::Component {
 public:
  static constexpr float kStartValue = 0.1f;
  static constexpr float kShortestTickSeconds = 0.005f;

  // Bar increase per tick.
  float addition = 0.01f;
  // Real seconds per tick; never less than kShortestTickSeconds.
  float tickSeconds = 0.02f;
  engine::Ref<engine::Slider> loading_slider;
  engine::Ref<engine::GameObject> popupPanel;
  // Show the popup once per run of the bar.
  bool enablePopup = false;
  float popupTriggerProgress = 0.5f;

  // Restarts the bar.
  void BeginLoading(bool withPopup);
  // For the popup's close button: hides it and lets the bar go on.
  void OnPopupClosed();

  float progressVal = 0;
  bool paused = false;
  bool popupShown = false;

  void onEnable() override;

 private:
  engine::Sequence Animate();

  engine::SequenceHandle routine;
};

}  // namespace game
