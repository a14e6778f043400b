#pragma once
// The reward-multiplier screen: a needle swings over five multipliers; the
// player stops it and claims the multiple of the base reward by watching a
// rewarded ad, or goes on without it. It shows amounts only and credits no
// coins. The needle runs in real time, so it swings while the game is
// paused, one fixed physics step per move. Buttons call its operations.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RewardScreenController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CompletePanel;
  engine::Ref<engine::GameObject> RewardPanel;
  // The needle; its x moves, its y stays.
  engine::Ref<engine::RectTransform> HandleTransform;
  // One label per slot, the current one green.
  std::vector<engine::Ref<engine::Text>> MultiplierTexts;
  int currentLevelReward = 100;
  // The multiplier under the needle.
  int RewardMultiplier = 0;
  std::array<int, 5> RewardMultipliers{2, 3, 4, 3, 2};
  // The needle's x at each slot; it sweeps from the first to the last.
  std::array<float, 5> RewardPositionsX{-190, -95, 0, 95, 190};
  engine::Ref<engine::Button> AdButton;
  engine::Ref<engine::Button> ContinueButton;
  engine::Ref<engine::Text> AdButtonText;
  engine::Ref<engine::Text> ContinueButtonText;
  engine::Ref<engine::Text> RewardAmountText;
  engine::Ref<engine::Text> RewardInfoText;
  // Set when the ad's reward arrives.
  bool multipleRewardDone = false;
  bool stopSlider = false;

  // The ad button: the needle settles and the rewarded ad is asked for.
  void ShowAdToMultiplyReward();
  // The continue button: done, without the ad; the needle stops.
  void ContinueWithoutMultiply();
  // The reward action handed to the ads facade.
  void threadSafeMultiplyReward();
  void MultiplyReward();

  // The slot under the needle at sweep position t (0 first, 1 last): the
  // nearest integer to 4t, a tie going to the even one.
  static int SlotAt(float t);

  void start() override;

 private:
  engine::Sequence needle();
  engine::Sequence continueDelay();
  void moveNeedle(float t);
  void setNeedleX(float x);
  void showSlot(int slot);
  static void setInteractable(const engine::Ref<engine::Button>& button, bool on);
  static void setText(const engine::Ref<engine::Text>& label, const std::string& text);
};

}  // namespace game
