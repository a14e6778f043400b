/*
 * Assembles the garage scene and wires its parts to each other. The room, music, menu component
 * and canvas come first; then the screens are built, and their widgets are stored in the fields of
 * MainUtility, CarSelect and the level select. Navigation is done at the end with click handlers
 * that hide one screen root and show another. The handlers hold Refs by value, so they can outlive
 * this function and are checked at each click. Build order matters: a screen needs the menu and
 * garage objects it is handed to exist already.
 */
#include "content/garage_scene/GarageScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/cars/CarBuilder.h"
#include "content/cars/CarData.h"
#include "content/device_tiers/DeviceTiers.h"
#include "content/device_tiers/PostEffects.h"
#include "content/garage_scene/detail/GarageRoom.h"
#include "content/garage_scene/detail/LoadingBar.h"
#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/sounds/TrackMusic.h"
#include "content/widgets/Styled.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/CarSelect.h"
#include "game/garage/LevelSelect.h"
#include "game/garage/MainUtility.h"
#include "game/settings/Load_Settings.h"

namespace content {
namespace {

using namespace engine;
using namespace widgets;
using detail::bind;
using detail::MenuRef;

// A short tick: a decaying 1.8 kHz burst, 40 ms, kept quiet.
AudioClipPtr clickClip() {
  // One twenty-fifth of a second at 44100 samples a second is 1764 samples.
  constexpr int kRate = 44100;
  constexpr int kFrames = kRate / 25;
  std::vector<float> samples(kFrames);
  for (int i = 0; i < kFrames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The decay brings the level from 0.35 down to about 0.003 by the last sample (exp(-4.8) is
    // about 0.008), so the clip ends without an audible cut.
    samples[static_cast<std::size_t>(i)] = 0.35f * std::exp(-t * 120.0f) * std::sin(2.0f * 3.14159265f * 1800.0f * t);
  }
  return AudioClip::fromSamples("Click", std::move(samples), 1, kRate);
}

// The menus' loop: unhurried, major, a bell lead over soft drums.
AudioSource* addMenuMusic() {
  sounds::MusicStyle style;
  style.bpm = 100.0f;
  style.root = 48;
  style.mode = sounds::MusicMode::Major;
  style.chords = {0, 5, 3, 4};
  style.lead = sounds::MusicLead::Bell;
  style.drums = sounds::MusicDrums::Soft;
  style.seed = 11;
  GameObject* g = GameObject::create("Menu Music");
  auto* source = g->addComponent<AudioSource>();
  source->setClip(sounds::musicLoop(style, "Menu Music"));
  source->setLoop(true);
  // No spatial blend: the music plays at the same level wherever the camera moves, unlike the
  // car's own sources.
  source->setSpatialBlend(0.0f);
  source->setPlayOnAwake(true);
  source->play();
  // The saved music volume, as in every scene.
  g->addComponent<game::Load_Settings>()->music = source;
  return source;
}

// The card's face doubles as the field's target graphic, and the length limit comes from
// MainUtility so that the two cannot drift apart. Hint and typed text share one rectangle, which
// keeps the text from jumping when typing starts.
InputField* nameField(GameObject* parent) {
  Card c = card("Name Input", parent, kCentre, {0, 6}, {480, 72}, Color(0.95f, 0.96f, 0.98f, 1), 14, false);
  auto* field = c.root->addComponent<InputField>();
  field->setTargetGraphic(c.face);
  field->setCharacterLimit(game::MainUtility::PlayerNameCharacterLimit);
  // The card's 480 width less 12 on either side.
  const Vector2 inner{456, 72};
  Text* placeholder = widgets::text("Placeholder", c.root, "Your name", kCentre, {0, 0}, inner,
                                    {.size = 28, .colour = {0.45f, 0.47f, 0.52f, 1}, .align = TextAnchor::MiddleLeft});
  Text* typed = widgets::text("Text", c.root, "", kCentre, {0, 0}, inner,
                              {.size = 28, .colour = theme::kTextOnAccent, .align = TextAnchor::MiddleLeft});
  field->setTextComponent(typed);
  field->setPlaceholder(placeholder);
  return field;
}

// A full screen over everything while the track loads.
GameObject* loadingScreen(GameObject* canvas) {
  GameObject* g = cover("Loading", canvas);
  panel(g, Color(0.04f, 0.05f, 0.07f, 1));
  widgets::text("Loading Text", g, "LOADING", kCentre, {0, 40}, {600, 70},
                {.size = theme::kHeadingSize, .bold = true, .wrap = false});
  icon("Bar Track", g, kCentre, {0, -30}, {520, 14}, roundedRect({520, 14}, 7), {1, 1, 1, 0.12f});
  // Same rectangle as the track beneath it. As the fill shrinks, the faint track shows through
  // where the bar is missing.
  Image* bar = icon("Bar", g, kCentre, {0, -30}, {520, 14}, roundedRect({520, 14}, 7), theme::kAccent);
  bar->setType(ImageType::Filled);
  bar->setFillMethod(FillMethod::Horizontal);
  bar->setFillOrigin(0);
  g->addComponent<detail::LoadingBar>()->bar = bar;
  g->setActive(false);
  return g;
}

// Does nothing when the reference no longer yields an object, so the handlers below need no checks
// of their own.
void show(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.get()) o->setActive(on);
}

}  // namespace

// The scene argument goes unused; objects are made through GameObject::create and the builders.
void buildGarageScene(Scene&) {
  addDeviceTier();  // first: the tier applies before anything starts
  addPostEffects(9.0f, 22.0f);  // the car sharp, the back wall soft
  const detail::GarageRoom room = detail::buildGarageRoom();
  GameObject::create("EventSystem")->addComponent<EventSystem>();
  addMenuMusic();

  // The menu wakes once the whole scene is built, so it is made first and
  // every button can click through it.
  GameObject* utilityObject = GameObject::create("Main Utility");
  auto* click = utilityObject->addComponent<AudioSource>();
  click->setClip(clickClip());
  click->setPlayOnAwake(false);
  auto* menu = utilityObject->addComponent<game::MainUtility>();
  // Copied into the click handlers, which ask it for the menu when they run.
  const MenuRef self(menu);

  // The cast gives the null pointer a type, which settles which overload is called.
  GameObject* canvas = createUiObject("Garage UI", static_cast<Transform*>(nullptr));
  canvas->addComponent<Canvas>();
  const detail::MainMenuScreen main = detail::buildMainMenuScreen(canvas);
  const detail::LevelSelectScreen levels = detail::buildLevelSelectScreen(canvas, self);

  // The garage: the car list with its prices on the turntable.
  auto* garage = GameObject::create("Garage")->addComponent<game::CarSelect>();
  for (std::size_t i = 0; i < carList().size(); ++i) {
    // Cars and prices are filled in carList() order, and a car's ID indexes all three lists.
    // Adding to one without the other would show a car with another car's price.
    garage->cars.push_back(std::make_shared<Prefab>(carPrefab(static_cast<int>(i))));
    garage->carPrices.push_back(carList()[i].price);
  }
  garage->spawnPoint = room.spawnPoint;
  garage->garageCamera = room.camera;
  // The views come as a plain array, so this order must match the one buildGarageRoom fills. A
  // swapped pair still compiles but points the camera at the wrong part.
  garage->defaultCameraView = room.views[0];
  garage->spoilerCameraView = room.views[1];
  garage->rimsCameraView = room.views[2];
  garage->neonCameraView = room.views[3];
  garage->hoodCameraView = room.views[4];
  garage->colorCameraView = room.views[5];
  garage->suspensionCameraView = room.views[6];
  garage->levelSelect = levels.select;
  // Takes the garage by reference and fills in its buttons, texts and panels, so the garage has to
  // be made before this call.
  const detail::CarSelectScreen cars = detail::buildCarSelectScreen(canvas, self, *garage);
  const detail::StoreScreen store = detail::buildStoreScreen(canvas, self);
  const detail::SettingsScreen settings = detail::buildSettingsScreen(canvas, self);
  // Closes the loop between the two screens: the garage got levels.select above, and the level
  // select now gets the car screen's root.
  levels.select->carSelectUI = cars.root;

  GameObject* exitMenu = detail::dialog("exitMenu", canvas, {560, 280}, "QUIT THE GAME?", "").root;
  // Looked up by name, so the dialog's inner object must stay called "Box"; the result is used
  // without a null check.
  GameObject* exitBox = &exitMenu->transform().find("Box")->gameObject();
  // Buttons 210 wide, centred 120 either side of the middle, leave a gap of 30 between them.
  Button* yes = styledButton("Yes", exitBox, {0.5f, 0}, {120, 62}, {210, 76}, ButtonKind::Primary, "QUIT");
  Button* no = styledButton("No", exitBox, {0.5f, 0}, {-120, 62}, {210, 76}, ButtonKind::Secondary, "STAY");

  detail::Dialog name = detail::dialog("nameScreen", canvas, {640, 340}, "ENTER YOUR NAME", "");
  name.root->setActive(true);  // the menu decides
  InputField* nameInput = nameField(name.box);
  Button* confirm = styledButton("OK", name.box, {0.5f, 0}, {0, 62}, {240, 76}, ButtonKind::Primary, "OK");

  // Made last on the canvas, after the screens and dialogs it has to cover. The garage and the
  // menu share this one object.
  GameObject* loading = loadingScreen(canvas);
  garage->Loading = loading;

  // The menu must find these set when it wakes, so they have to be assigned before this function
  // returns.
  menu->clickSound = click;
  menu->Loading = loading;
  menu->exitMenu = exitMenu;
  menu->nameScreen = name.root;
  menu->playerNameInput = nameInput;
  menu->playerNameDisplay = main.playerName;
  menu->CoinTextTotalScores = main.coins;

  const Ref<GameObject> mainRoot(main.root), levelRoot(levels.root), levelBack(levels.background),
      carRoot(cars.root), storeRoot(store.root), settingsRoot(settings.root), exitRef(exitMenu);
  const Ref<game::CarSelect> garageRef(garage);
  // The level select's background is an object apart from its root, so the two are switched
  // together here and in the back handlers.
  bind(main.play, self, [mainRoot, levelRoot, levelBack] {
    show(mainRoot, false);
    show(levelBack, true);
    show(levelRoot, true);
  });
  bind(levels.back, self, [mainRoot, levelRoot, levelBack] {
    show(levelRoot, false);
    show(levelBack, false);
    show(mainRoot, true);
  });
  // Back leaves customisation first, then returns to the tracks.
  bind(cars.back, self, [garageRef, carRoot, levelRoot, levelBack] {
    game::CarSelect* g = garageRef.get();
    // In customisation the click stops here and the car screen stays up; a second click, back in
    // browsing, goes on to the track list.
    if (g && g->garageMode == game::CarSelect::GarageMode::Customization) {
      g->CloseCustomization();
      return;
    }
    show(carRoot, false);
    show(levelBack, true);
    show(levelRoot, true);
  });
  bind(main.store, self, [mainRoot, storeRoot] {
    show(mainRoot, false);
    show(storeRoot, true);
  });
  bind(store.back, self, [mainRoot, storeRoot] {
    show(storeRoot, false);
    show(mainRoot, true);
  });
  bind(main.settings, self, [mainRoot, settingsRoot] {
    show(mainRoot, false);
    show(settingsRoot, true);
  });
  bind(settings.back, self, [mainRoot, settingsRoot] {
    show(settingsRoot, false);
    show(mainRoot, true);
  });
  // The quit dialog opens over the main menu, which is left showing, so STAY has nothing to
  // restore.
  bind(main.quit, self, [exitRef] { show(exitRef, true); });
  bind(yes, self, [self] {
    if (game::MainUtility* m = self.get()) m->Exit();
  });
  bind(no, self, [exitRef] { show(exitRef, false); });
  // The menu adds the name confirmation itself when it wakes.
  bind(confirm, self, nullptr);
}

}  // namespace content
