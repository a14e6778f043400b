#pragma once
// Keeps a coin icon just left of a centred score text whatever the text's
// width, sliding it to its new place when the text changes. Both rectangles
// are centred on their anchors at creation.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ScoreWithCoinAlign : public engine::Component {
 public:
  // Both required.
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::RectTransform> coinRect;
  // Between the icon's right edge and the text's left edge.
  float paddingPx = 6;
  bool smooth = true;
  // Per second, an exponential approach.
  float smoothSpeed = 25;
  std::string lastScore;
  engine::Vector2 coinTargetAnchoredPos;

  // Writes the score and aims the icon at its place (there at once when not
  // sliding).
  void SetScore(int value);

  void awake() override;
  void lateUpdate() override;

 private:
  void RecomputeTarget(const std::string& text);
  bool ready_ = false;
};

}  // namespace game
