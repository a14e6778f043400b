/*
 * Builds the test ad's screen and keeps it running. The panel holds no ad state of its own: update
 * passes the elapsed time to the service and shows the reward time the service reports, while the
 * two click listeners forward to the same service. Each of these first checks the service's alive
 * token, so a panel still on screen after the token expires does nothing.
 */
#include "engine/services/detail/TestAdPanel.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/FullScreenAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine::services_detail {

namespace {

// Both anchors are the same point of the parent, so `position` is an offset from that point and
// `size` is the full size.
GameObject* place(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* g = createUiObject(name, parent);
  auto& rect = *g->getComponent<RectTransform>();
  rect.setAnchors(anchor, anchor);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return g;
}

Text* label(GameObject* parent, const char* name, const std::string& text, int size, Vector2 position, bool bold) {
  // The box is twice the font size in height, for example 112 for size 56.
  GameObject* g = place(name, parent, {0.5f, 0.5f}, position, {1100, static_cast<float>(size) * 2});
  auto* t = g->addComponent<Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setBold(bold);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->setColor(Color(1, 1, 1, 1));
  t->setRaycastTarget(false);
  return t;
}

std::string countdownText(float secondsLeft) {
  if (secondsLeft <= 0) return "Reward earned";
  // Rounded up, so 4.2 shows as 5 and 0.3 as 1; "0 s" never appears, as zero and below already
  // read as earned.
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))) + " s";
}

}  // namespace

GameObject* TestAdPanel::build(AdvertisingService& service, const FullScreenAd& ad, bool rewards) {
  if (Engine* engine = Engine::current()) installUi(*engine);
  GameObject* root = createUiObject("Test Ad", static_cast<GameObject*>(nullptr));
  root->addComponent<Canvas>()->setSortingOrder(kSortingOrder);
  dontDestroyOnLoad(root);
  // Without one the close button could not be pressed.
  if (!EventSystem::current()) root->addComponent<EventSystem>();

  GameObject* shade = createUiObject("Test Ad Panel", root);
  shade->getComponent<RectTransform>()->stretchToParent();
  shade->addComponent<Image>()->setColor(Color(0.08f, 0.09f, 0.12f, 0.96f));
  AdvertisingService* clicked = &service;
  // A weak reference, so the panel and its listeners can see the service go without keeping the
  // token alive.
  std::weak_ptr<const bool> alive = service.aliveToken();
  shade->addComponent<Button>()->onClick.addPersistentListener([clicked, alive] {
    if (!alive.expired()) clicked->clickShowingAd();
  });

  label(shade, "Heading", "Test Ad", 56, {0, 120}, true);
  label(shade, "Kind", std::string(toString(ad.kind())) + " ad", 32, {0, 40}, false);
  label(shade, "Ad Unit", ad.adUnitId(), 24, {0, -10}, false);

  auto* panel = root->addComponent<TestAdPanel>();
  panel->service_ = &service;
  panel->serviceAlive_ = alive;
  // Stays null for an ad without a reward, and update then skips the text. The label starts from
  // the service's current value, so it is right before the first update.
  if (rewards) panel->countdown_ = label(shade, "Countdown", countdownText(service.rewardSecondsLeft()), 32, {0, -90}, true);

  // Anchored to the top right corner: the button spans 20 to 200 units from the right edge and 24
  // to 96 from the top.
  GameObject* close = place("Close Button", shade, {1, 1}, {-110, -60}, {180, 72});
  close->addComponent<Image>()->setColor(Color(0.95f, 0.75f, 0.1f, 1));
  Text* closeText = label(close, "Close Label", "Close", 30, {0, 0}, true);
  // Replaces the white that label sets, which would be hard to read on the yellow button.
  closeText->setColor(Color(0.1f, 0.1f, 0.1f, 1));
  closeText->rectTransform().stretchToParent();
  close->addComponent<Button>()->onClick.addPersistentListener([clicked, alive] {
    if (!alive.expired()) clicked->closeShowingAd();
  });
  return root;
}

void TestAdPanel::update() {
  if (serviceAlive_.expired()) return;
  // Real time: the countdown runs on while the game is paused.
  service_->advanceShowing(Time::unscaledDeltaTime());
  // Read after the advance, so the text already includes this frame's time.
  if (countdown_) countdown_->setText(countdownText(service_->rewardSecondsLeft()));
}

}  // namespace engine::services_detail
