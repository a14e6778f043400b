#include "content/garage_scene/GarageScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/proving_ground/ProvingGround.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/MainUtility.h"

namespace content {
namespace {

using namespace engine;

constexpr int kNameCharacterLimit = 16;

const Color kBackground{0.09f, 0.11f, 0.15f, 1.0f};
const Color kPanel{0.16f, 0.19f, 0.25f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.65f};
const Color kButton{0.93f, 0.55f, 0.12f, 1.0f};
const Color kField{0.95f, 0.95f, 0.95f, 1.0f};
const Color kCoin{1.0f, 0.8f, 0.15f, 1.0f};
const Color kLight{0.95f, 0.95f, 0.95f, 1.0f};
const Color kDark{0.08f, 0.08f, 0.1f, 1.0f};
const Color kHint{0.5f, 0.5f, 0.5f, 1.0f};

// A short tick: a decaying 1.8 kHz burst, 40 ms.
AudioClipPtr clickClip() {
  constexpr int kRate = 44100;
  constexpr int kFrames = kRate / 25;
  std::vector<float> samples(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    samples[static_cast<std::size_t>(i)] = 0.6f * std::exp(-t * 120.0f) * std::sin(2.0f * 3.14159265f * 1800.0f * t);
  }
  return AudioClip::fromSamples("Click", std::move(samples), 1, kRate);
}

RectTransform* place(GameObject* g, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rt = g->getComponent<RectTransform>();
  rt->setAnchors(anchor, anchor);
  rt->setAnchoredPosition(position);
  rt->setSizeDelta(size);
  return rt;
}

GameObject* panel(const char* name, GameObject* parent, const Color& color) {
  GameObject* g = createUiObject(name, parent);
  g->getComponent<RectTransform>()->stretchToParent();
  g->addComponent<Image>()->setColor(color);
  return g;
}

GameObject* box(const char* name, GameObject* parent, Vector2 size, const Color& color) {
  GameObject* g = createUiObject(name, parent);
  place(g, {0.5f, 0.5f}, {0, 0}, size);
  g->addComponent<Image>()->setColor(color);
  return g;
}

Text* label(const char* name, GameObject* parent, std::string text, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize, TextAnchor alignment, const Color& color = kLight) {
  GameObject* g = createUiObject(name, parent);
  place(g, anchor, position, size);
  auto* t = g->addComponent<Text>();
  t->setText(std::move(text));
  t->setFontSize(fontSize);
  t->setAlignment(alignment);
  t->setColor(color);
  t->setRaycastTarget(false);
  return t;
}

Button* button(const char* name, GameObject* parent, const char* caption, Vector2 position, Vector2 size) {
  GameObject* g = createUiObject(name, parent);
  place(g, {0.5f, 0.5f}, position, size);
  auto* image = g->addComponent<Image>();
  image->setColor(kButton);
  auto* b = g->addComponent<Button>();
  b->setTargetGraphic(image);
  Text* t = label("Text", g, caption, {0.5f, 0.5f}, {0, 0}, size, 30, TextAnchor::MiddleCenter, kDark);
  t->setBold(true);
  return b;
}

InputField* inputField(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* g = createUiObject(name, parent);
  place(g, {0.5f, 0.5f}, position, size);
  auto* image = g->addComponent<Image>();
  image->setColor(kField);
  auto* field = g->addComponent<InputField>();
  field->setTargetGraphic(image);
  field->setCharacterLimit(kNameCharacterLimit);
  const Vector2 inner{size.x - 24, size.y};
  Text* placeholder = label("Placeholder", g, "Your name", {0.5f, 0.5f}, {0, 0}, inner, 28, TextAnchor::MiddleLeft, kHint);
  Text* text = label("Text", g, "", {0.5f, 0.5f}, {0, 0}, inner, 28, TextAnchor::MiddleLeft, kDark);
  field->setTextComponent(text);
  field->setPlaceholder(placeholder);
  return field;
}

// Binds a button the way the scene wires it: the click sound, then the action.
void bind(Button* b, const Ref<game::MainUtility>& menu, std::function<void(game::MainUtility&)> action) {
  b->onClick.addPersistentListener([menu, action = std::move(action)] {
    game::MainUtility* m = menu.get();
    if (!m) return;
    m->Click_Sound();
    if (action) action(*m);
  });
}

}  // namespace

void buildGarageScene(Scene&) {
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->addComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackground;

  GameObject::create("EventSystem")->addComponent<EventSystem>();

  GameObject* canvasObject = createUiObject("Main Menu", static_cast<Transform*>(nullptr));
  canvasObject->addComponent<Canvas>();
  panel("Background", canvasObject, kBackground);

  label("Title", canvasObject, "Main Menu", {0.5f, 1.0f}, {0, -110}, {800, 90}, 64, TextAnchor::MiddleCenter)
      ->setBold(true);
  Text* nameLabel =
      label("Player Name", canvasObject, "", {0.0f, 1.0f}, {250, -50}, {440, 50}, 30, TextAnchor::MiddleLeft);

  GameObject* coinIcon = createUiObject("Coin Icon", canvasObject);
  place(coinIcon, {1.0f, 1.0f}, {-250, -50}, {34, 34});
  coinIcon->addComponent<Image>()->setColor(kCoin);
  Text* coinLabel =
      label("Coins", canvasObject, "", {1.0f, 1.0f}, {-120, -50}, {200, 50}, 32, TextAnchor::MiddleLeft, kCoin);
  coinLabel->setBold(true);

  Button* play = button("Play", canvasObject, "PLAY", {0, 20}, {360, 90});
  Button* quit = button("Quit", canvasObject, "QUIT", {0, -100}, {360, 90});

  GameObject* exitMenu = panel("exitMenu", canvasObject, kShade);
  GameObject* exitBox = box("Exit Box", exitMenu, {560, 280}, kPanel);
  label("Question", exitBox, "Quit the game?", {0.5f, 0.5f}, {0, 60}, {520, 60}, 36, TextAnchor::MiddleCenter);
  Button* yes = button("Yes", exitBox, "YES", {-120, -60}, {200, 80});
  Button* no = button("No", exitBox, "NO", {120, -60}, {200, 80});
  exitMenu->setActive(false);

  GameObject* nameScreen = panel("nameScreen", canvasObject, kShade);
  GameObject* nameBox = box("Name Box", nameScreen, {640, 340}, kPanel);
  label("Prompt", nameBox, "Enter your name", {0.5f, 0.5f}, {0, 110}, {600, 60}, 36, TextAnchor::MiddleCenter);
  InputField* nameInput = inputField("Name Input", nameBox, {0, 10}, {480, 70});
  Button* confirm = button("OK", nameBox, "OK", {0, -100}, {220, 80});

  GameObject* loading = panel("Loading", canvasObject, kBackground);
  label("Loading Text", loading, "Loading...", {0.5f, 0.5f}, {0, 0}, {600, 80}, 44, TextAnchor::MiddleCenter);
  loading->setActive(false);

  // Made last, so every widget it looks at exists when it wakes.
  GameObject* utilityObject = GameObject::create("Main Utility");
  auto* click = utilityObject->addComponent<AudioSource>();
  click->setClip(clickClip());
  click->setPlayOnAwake(false);
  auto* menu = utilityObject->addComponent<game::MainUtility>();
  menu->clickSound = click;
  menu->Loading = loading;
  menu->exitMenu = exitMenu;
  menu->nameScreen = nameScreen;
  menu->playerNameInput = nameInput;
  menu->playerNameDisplay = nameLabel;
  menu->CoinTextTotalScores = coinLabel;

  const Ref<game::MainUtility> self(menu);
  const Ref<GameObject> exitRef(exitMenu);
  bind(play, self, [](game::MainUtility& m) { m.LoadLevel(kProvingGroundSceneName); });
  bind(quit, self, [exitRef](game::MainUtility& m) { m.SetTrue(exitRef.get()); });
  bind(yes, self, [](game::MainUtility& m) { m.Exit(); });
  bind(no, self, [exitRef](game::MainUtility& m) { m.SetFalse(exitRef.get()); });
  // The menu adds the name confirmation itself when it wakes.
  bind(confirm, self, nullptr);
}

}  // namespace content
