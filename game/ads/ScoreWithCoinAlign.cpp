/*
 * Places a coin icon beside a score text by measuring the text and deriving the icon's x from its
 * width. awake centres both rectangles and sets ready_, without which SetScore and lateUpdate do
 * nothing. lateUpdate also notices text changed by other code, and it alone slides the icon.
 */
#include "game/ads/ScoreWithCoinAlign.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void centre(engine::RectTransform& rect) {
  rect.setPivot({0.5f, 0.5f});
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

}  // namespace

void ScoreWithCoinAlign::awake() {
  if (!scoreText) engine::log::error("ScoreWithCoinAlign: scoreText missing", this);
  if (!coinRect) engine::log::error("ScoreWithCoinAlign: coinRect missing", this);
  if (!scoreText || !coinRect) return;
  if (engine::RectTransform* textRect = scoreText->getComponent<engine::RectTransform>()) centre(*textRect);
  centre(*coinRect);
  // Read after centring, so the first target is where the icon already stands and it does not move
  // until the text changes.
  coinTargetAnchoredPos = coinRect->anchoredPosition();
  ready_ = true;
}

void ScoreWithCoinAlign::SetScore(int value) {
  if (!ready_ || !scoreText || !coinRect) return;
  scoreText->setText(std::to_string(value));
  RecomputeTarget(scoreText->text());
  if (!smooth) coinRect->setAnchoredPosition(coinTargetAnchoredPos);
}

void ScoreWithCoinAlign::lateUpdate() {
  if (!ready_ || !coinRect) return;
  const std::string text = scoreText ? scoreText->text() : std::string();
  // SetScore leaves lastScore alone, so the target is computed once more here after each new
  // score.
  if (text != lastScore) {
    RecomputeTarget(text);
    lastScore = text;
  }
  if (!smooth) {
    coinRect->setAnchoredPosition(coinTargetAnchoredPos);
    return;
  }
  // The exponential makes the slide independent of frame rate: at speed 25 and a 0.016 s frame the
  // icon covers 1 - e^-0.4, about 33% of the remaining distance.
  const float fraction = std::clamp(1.0f - std::exp(-smoothSpeed * engine::Time::deltaTime()), 0.0f, 1.0f);
  const engine::Vector2 at = coinRect->anchoredPosition();
  coinRect->setAnchoredPosition(at + (coinTargetAnchoredPos - at) * fraction);
}

void ScoreWithCoinAlign::RecomputeTarget(const std::string& text) {
  engine::Canvas::forceUpdateCanvases();
  float width = 0;
  if (scoreText) {
    const engine::RectTransform* textRect = scoreText->getComponent<engine::RectTransform>();
    const float height = textRect ? textRect->size().y : 0.0f;
    width = scoreText->preferredValues(text, 9999, height).x;
  }
  // With a text 100 wide, an icon 40 wide and padding 6, x is -50 - 20 - 6 = -76; y is kept.
  coinTargetAnchoredPos = {-width / 2 - coinRect->size().x / 2 - paddingPx, coinRect->anchoredPosition().y};
}

}  // namespace game
