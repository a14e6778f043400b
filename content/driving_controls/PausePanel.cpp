// The pause panel: a card over a dark shade with the heading, two tabs
// (the controls: scheme toggles, scheme dropdown, tilt sensitivity; the
// display: the race's track, laps and rivals, the music volume), and the
// three exits.

#include <memory>
#include <string>
#include <vector>

#include "content/driving_controls/DrivingControls.h"
#include "content/widgets/Styled.h"
#include "content/widgets/Theme.h"
#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "content/widgets/Icons.h"
#include "game/racing/race/Pause_Menu.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::Pause_Menu;
using namespace widgets;

constexpr Vector2 kCardSize{820, 600};
constexpr float kRowWidth = 700;

const TextStyle kRowCaption{.size = 24, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft,
                            .bold = true, .wrap = false};

void bind(engine::Button* b, const engine::Ref<Pause_Menu>& menu, void (Pause_Menu::*call)()) {
  b->onClick.addPersistentListener([menu, call] {
    if (menu) (menu.get()->*call)();
  });
}

// A tab's button with the bar that marks it open; the bar belongs to the tab.
GameObject* tabButton(const char* name, const char* shown, GameObject* parent, float x,
                      const engine::Ref<Pause_Menu>& menu, bool controls) {
  engine::Button* b = styledButton(name, parent, {0.5f, 1}, {x, -132}, {250, 58}, ButtonKind::Ghost, shown, 28);
  b->onClick.addPersistentListener([menu, controls] {
    if (menu) menu->Open_ControlsTab(controls);
  });
  GameObject* bar = uiObject(std::string(name) + " Open", &b->gameObject(), {0.5f, 0}, {0, 4}, {200, 6});
  image(bar, theme::kAccent, roundedTexture(0.9f));
  return bar;
}

// One of the three scheme switches: a card framed in the accent when on.
engine::Toggle* schemeToggle(const char* name, const char* shown, GameObject* parent, float x,
                             engine::ToggleGroup* group, const engine::Ref<Pause_Menu>& menu) {
  Card c = card(name, parent, {0.5f, 1}, {x, -50}, {210, 64}, theme::kSecondary, 14, false);
  GameObject* lit = cover("On", c.root);
  engine::Image* frame = image(lit, theme::kAccent, roundedOutline({210, 64}, 14, 4));
  text("Label", c.root, shown, kCentre, {0, 0}, {200, 60}, {.size = 26, .bold = true, .wrap = false});
  auto* t = c.root->addComponent<engine::Toggle>();
  t->setTargetGraphic(c.face);
  t->setGraphic(frame);
  t->setGroup(group);
  t->onValueChanged.addPersistentListener([menu](bool on) {
    if (menu) menu->Set_ControlType(on);
  });
  return t;
}

// A labelled slider: track, accent fill and a round knob.
engine::Slider* slider(const char* name, const char* shown, GameObject* parent, float y, float min, float max) {
  GameObject* row = uiObject(std::string(name) + " Row", parent, {0.5f, 1}, {0, y}, {kRowWidth, 60});
  text("Caption", row, shown, {0, 0.5f}, {150, 0}, {300, 40}, kRowCaption);
  GameObject* g = uiObject(name, row, {1, 0.5f}, {-190, 0}, {360, 44});
  return styledSlider(g, 360, min, max);
}

// A fact of the race: a caption over its value.
engine::Text* fact(const char* name, const char* shown, GameObject* parent, float x, float width) {
  Card c = card(name, parent, {0.5f, 1}, {x, -80}, {width, 110}, theme::kCard, 14, false);
  text("Caption", c.root, shown, {0.5f, 1}, {0, -26}, {width - 20, 30},
       {.size = 20, .colour = theme::kTextDim, .bold = true, .wrap = false});
  // A dash until the race fills it in (the proving ground has no race).
  return text(std::string(name) + " Value", c.root, "-", {0.5f, 0}, {0, 36}, {width - 20, 50},
              {.size = 34, .bold = true, .wrap = false});
}

}  // namespace

GameObject* buildPausePanel(GameObject* parent, Pause_Menu* m) {
  const engine::Ref<Pause_Menu> menu(m);
  GameObject* shade = cover("Pause Panel", parent);
  panel(shade, theme::kShade);
  Card box = card("Pause Card", shade, kCentre, {0, 0}, kCardSize, theme::kPanel);
  text("Paused", box.root, "PAUSED", {0.5f, 1}, {0, -56}, {500, 64},
       {.size = theme::kHeadingSize, .bold = true, .wrap = false});

  // The tabs' pages fill the middle of the card.
  GameObject* controlsBar = tabButton("Controls Tab", "CONTROLS", box.root, -130, menu, true);
  GameObject* displayBar = tabButton("Display Tab", "DISPLAY", box.root, 130, menu, false);
  GameObject* controlsPage = uiObject("Controls Page", box.root, {0.5f, 1}, {0, -350}, {kRowWidth, 300});
  GameObject* displayPage = uiObject("Display Page", box.root, {0.5f, 1}, {0, -350}, {kRowWidth, 300});

  // Controls: the scheme as switches and as a list, the tilt sensitivity.
  auto* group = controlsPage->addComponent<engine::ToggleGroup>();
  schemeToggle(Pause_Menu::ArrowToggleName.data(), "ARROWS", controlsPage, -230, group, menu);
  schemeToggle(Pause_Menu::JoystickToggleName.data(), "JOYSTICK", controlsPage, 0, group, menu);
  schemeToggle(Pause_Menu::TiltToggleName.data(), "TILT", controlsPage, 230, group, menu);
  GameObject* schemeRow = uiObject("Scheme Row", controlsPage, {0.5f, 1}, {0, -140}, {kRowWidth, 60});
  text("Caption", schemeRow, "STEERING", {0, 0.5f}, {150, 0}, {300, 40}, kRowCaption);
  Card choice = card("ControlType Dropdown", schemeRow, {1, 0.5f}, {-190, 0}, {360, 56}, theme::kSecondary, 14, false);
  auto* dropdown = choice.root->addComponent<engine::Dropdown>();
  dropdown->setTargetGraphic(choice.face);
  dropdown->setCaptionText(
      text("Label", choice.root, "", kCentre, {-14, 0}, {300, 50}, {.size = 26, .bold = true, .wrap = false}));
  icon("Open", choice.root, {1, 0.5f}, {-24, 0}, {20, 20}, arrowIcon(ArrowDirection::Right), theme::kTextDim)
      ->rectTransform()
      .setLocalRotation(engine::Quaternion::euler(0, 0, -90));
  dropdown->setOptions({{"Arrows", nullptr}, {"Joystick", nullptr}, {"Tilt", nullptr}});
  dropdown->onValueChanged.addPersistentListener([menu](int v) {
    if (menu) menu->Set_ControlType(v);
  });
  m->AccelSensibility = slider("Tilt Sensitivity", "TILT SENSITIVITY", controlsPage, -230, 1, 150);
  m->AccelSensibility->onValueChanged.addPersistentListener([menu](float) {
    if (menu) menu->Accelometer_Sensibility();
  });

  // Display: what is being raced, and the music.
  m->trackNameVal = fact("Track", "TRACK", displayPage, -175, 340);
  m->lapsVal = fact("Laps", "LAPS", displayPage, 90, 170);
  m->opponentsVal = fact("Rivals", "RIVALS", displayPage, 265, 170);
  m->musicVolume = slider("Music Volume", "MUSIC", displayPage, -210, 0, 1);
  m->musicVolume->onValueChanged.addPersistentListener([menu](float) {
    if (menu) menu->Music_Volume();
  });

  m->controlsTab = {controlsPage, controlsBar};
  m->displayTab = {displayPage, displayBar};
  displayPage->setActive(false);
  displayBar->setActive(false);

  // The exits.
  engine::Button* restart =
      styledButton("Restart", box.root, {0.5f, 0}, {-250, 64}, {220, 76}, ButtonKind::Secondary, "RESTART");
  engine::Button* resume =
      styledButton(kResumeButtonName, box.root, {0.5f, 0}, {0, 64}, {240, 76}, ButtonKind::Primary, "RESUME");
  engine::Button* garage =
      styledButton("Exit", box.root, {0.5f, 0}, {250, 64}, {220, 76}, ButtonKind::Secondary, "GARAGE");
  bind(resume, menu, &Pause_Menu::Resume);
  bind(restart, menu, &Pause_Menu::Restart);
  bind(garage, menu, &Pause_Menu::Exit);

  shade->setActive(false);
  return shade;
}

}  // namespace content
