/*
 * Fills the results panel from the race's final order and records the outcome in the saved
 * preferences and the wallet. Places and rows share one zero-based index, so position 0 is the
 * winner and the top row. The lasting effects sit in Update_Award, which pays coins on each call
 * and so belongs to a single finish. Scrolling to the player's row is deferred: the row is stored,
 * and the scroll starts at once on an active panel or from onEnable on a hidden one.
 */
#include "game/racing/race/Start_Finish_UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerName.h"
#include "game/common/PrefKeys.h"
#include "game/common/Wallet.h"
#include "game/racing/race/RaceTimeText.h"
#include "game/settings/Load_Settings.h"

namespace game {

namespace {

namespace prefs = engine::SavedPrefs;

bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

// Both ends are inclusive, hence the + 1: in "  Al " the first kept index is 2 and the last is 3,
// giving length 2. All-blank text returns early, before any subtraction with npos.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\n\r\f\v");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->setActive(on);
}

// Looks at direct children only, and the first match wins.
engine::GameObject* childNamed(engine::GameObject& parent, const std::string& name) {
  for (engine::Transform* c : parent.transform().children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

}  // namespace

void Start_Finish_UI::ResetRaceTimers() {
  for (auto& label : timers)
    if (label) label->setText(emptyRaceTime);
}

void Start_Finish_UI::UpdateRaceTimers(const std::vector<int>& orderedSlots,
                                       const std::map<int, float>& racerFinishTimes) {
  for (std::size_t r = 0; r < timers.size(); ++r) {
    engine::Text* label = timers[r].get();
    if (!label) continue;
    // Goes from row to slot, then from slot to time. A row past the list and a racer without a
    // time both give end(), so one test below covers both. With slots {2, 0} and a time only for
    // slot 2, row 0 shows that time and row 1 the empty one.
    const auto time = r < orderedSlots.size() ? racerFinishTimes.find(orderedSlots[r]) : racerFinishTimes.end();
    label->setText(time == racerFinishTimes.end() ? emptyRaceTime : FormatRaceTime(time->second));
  }
}

void Start_Finish_UI::UpdateResultDrivers(const std::vector<std::string>& orderedRacerNames) {
  // Rows past the list are cleared, so names from an earlier fill don't remain.
  for (std::size_t r = 0; r < driversName.size(); ++r)
    if (engine::Text* label = driversName[r].get())
      label->setText(r < orderedRacerNames.size() ? orderedRacerNames[r] : std::string());
}

void Start_Finish_UI::UpdatePositionRewards() {
  const std::shared_ptr<engine::Texture2D>* medals[] = {&goldmedal, &silvermedal, &bronzemedal};
  for (std::size_t r = 0; r < positions.size(); ++r) {
    engine::Text* label = positions[r].get();
    // The image is found by its child name under the position label; renaming it in the scene
    // makes the row get skipped.
    engine::GameObject* reward = label ? childNamed(label->gameObject(), "reward image") : nullptr;
    if (!reward) continue;
    // Besides hiding the image, this keeps r inside the three-entry medals array below.
    if (r >= 3) {
      reward->setActive(false);
      continue;
    }
    const std::shared_ptr<engine::Texture2D>& medal = *medals[r];
    reward->setActive(medal != nullptr);
    if (auto* img = reward->getComponent<engine::Image>()) img->setSprite(medal);
  }
}

void Start_Finish_UI::RefreshCoinText() {
  // Update_Award doesn't refresh this label; that takes a separate call.
  if (CoinTextTotalScores)
    CoinTextTotalScores->setText(Load_Settings::FormatCoinText(prefs::getInt(PrefKeys::kTotalScores, 0)));
}

void Start_Finish_UI::Update_PlayerName(const std::string& playerName) {
  std::string name = playerName;
  // The default here covers a name that was never saved; the next test covers a saved name that is
  // itself blank.
  if (isBlank(name)) name = prefs::getString(PrefKeys::kPlayerName, "Player");
  if (isBlank(name)) name = "Player";
  name = shownPlayerName(trimmed(name));
  for (auto& label : playerNameTMPTexts)
    if (label) label->setText(name);
}

int Start_Finish_UI::GetRaceReward(int position) {
  switch (position) {
    case 0: return FirstPlaceReward;
    case 1: return SecondPlaceReward;
    case 2: return ThirdPlaceReward;
    default: return ParticipationReward;
  }
}

void Start_Finish_UI::Update_Award(int position, int level_ID) {
  if (position >= 0 && position < static_cast<int>(playerRanks.size()))
    if (engine::Image* rank = playerRanks[static_cast<std::size_t>(position)].get())
      rank->setSprite(position == 0 ? firstPlaceSprite : otherPlaceSprite);
  QueuePlayerFocus(position);

  // Places count from 0 in code and from 1 on screen: position 0 reads "No # 1".
  if (positionVal) positionVal->setText("No # " + std::to_string(position + 1));
  if (positionDescription)
    positionDescription->setText(position == 0 ? "Great Race, You took 1st place!"
                                               : "Bad luck, Finish 1st position to unlock next level ");

  const std::string awardKey = PrefKeys::awardLevel(level_ID);
  // Lower is better, and 3 is the default when nothing is saved. With 2 saved, finishing at 1
  // stores 1, and a later 2 leaves it alone. Places from 3 on are not stored.
  if (position < prefs::getInt(awardKey, 3)) prefs::setInt(awardKey, position);

  // Second place lights the object held in bronzeIcon and third the one in
  // silverIcon, as the level select pairs its award icons.
  setActive(goldIcon, position == 0);
  setActive(bronzeIcon, position == 1);
  setActive(silverIcon, position == 2);
  setActive(noAward, position < 0 || position > 2);
  // The bound stops at the last track: with TrackCount 9, winning level 7 unlocks 8, and winning
  // level 8 unlocks nothing.
  if (position == 0 && level_ID + 1 <= TrackCount - 1) prefs::setInt(PrefKeys::levelUnlocked(level_ID + 1), 3);

  Wallet::AddCoins(GetRaceReward(position));
}

void Start_Finish_UI::QueuePlayerFocus(int position) {
  if (position < 0 || position >= static_cast<int>(playerRanks.size())) return;
  // Stored before the active check, so a hidden panel still knows its row when it is shown.
  playerResultPosition = position;
  // A hidden panel scrolls when it is shown (onEnable).
  if (!isActiveAndEnabled()) return;
  // Ends a scroll still waiting for its frame, so only the newest request moves the list.
  focusPlayerRoutine.stop();
  focusPlayerRoutine = startSequence(focusPlayer(position));
}

void Start_Finish_UI::onEnable() {
  if (playerResultPosition >= 0) QueuePlayerFocus(playerResultPosition);
}

// Tries the assigned view first, then one above the player's row picture, then one inside the
// finish menu. Returns null if none is found, and focusPlayer then leaves the list alone.
engine::ScrollRect* Start_Finish_UI::findScrollRect() const {
  if (resultsScrollRect) return resultsScrollRect.get();
  if (playerResultPosition >= 0 && playerResultPosition < static_cast<int>(playerRanks.size()))
    if (engine::Image* rank = playerRanks[static_cast<std::size_t>(playerResultPosition)].get())
      if (auto* scroll = rank->getComponentInParent<engine::ScrollRect>(true)) return scroll;
  return finishRaceMenu ? finishRaceMenu->getComponentInChildren<engine::ScrollRect>(true) : nullptr;
}

engine::Sequence Start_Finish_UI::focusPlayer(int position) {
  // The wait and the forced canvas update let the freshly filled rows be laid out before the
  // scroll position is set.
  co_await engine::NextFrame{};
  engine::Canvas::forceUpdateCanvases();
  if (engine::ScrollRect* scroll = findScrollRect()) {
    const int rows = static_cast<int>(playerRanks.size());
    scroll->stopMovement();
    // 1 is the top of the list and 0 the bottom. With ten rows, position 3 gives 1 - 3/9, about
    // 0.67. A single row takes 1 directly, which avoids dividing by zero.
    scroll->setVerticalNormalizedPosition(
        rows <= 1 ? 1.0f : 1.0f - static_cast<float>(position) / static_cast<float>(rows - 1));
  }
  focusPlayerRoutine = {};
}

}  // namespace game
