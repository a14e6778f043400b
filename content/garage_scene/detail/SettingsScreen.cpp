// The settings screen: a back arrow and the heading, two tabs over one card.
// Controls: the control type as three switches and as a list, the tilt
// sensitivity. Display: the music volume, the quality level and the three
// effects on the left, the four on/off switches on the right.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/Icons.h"
#include "engine/math/Quaternion.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/garage/SettingsMenu.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using game::SettingsMenu;
using ScreenRef = engine::Ref<SettingsMenu>;

constexpr Vector2 kCardSize{1180, 480};
constexpr Vector2 kTabSize{260, 64};
constexpr float kRowHeight = 60;
// Rows of the display tab, from the card's top.
constexpr float kFirstRow = -64;
constexpr float kRowStep = 84;
// The display tab's two columns (card units from its left edge).
constexpr float kLeftCaption = 40, kLeftEnd = 680;
constexpr float kRightCaption = 720, kRightEnd = 1140;

const TextStyle kCaption{.size = 24, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft,
                         .bold = true, .wrap = false};

float rowY(int row) { return kFirstRow - kRowStep * static_cast<float>(row); }

// A caption at the left of a row.
void rowCaption(GameObject* page, const std::string& shown, float left, float y, float width) {
  text(shown + " Caption", page, shown, {0, 1}, {left + width * 0.5f, y}, {width, 40}, kCaption);
}

// An object whose right edge sits at right, in a row.
GameObject* atRight(const std::string& name, GameObject* page, float right, float y, Vector2 size) {
  return uiObject(name, page, {0, 1}, {right - size.x * 0.5f, y}, size);
}

// One tab's button: its unselected look is the plain card, its selected look
// an accent face over it with a dark caption.
engine::Button* tabButton(const std::string& name, const std::string& shown, GameObject* parent, float x,
                          GameObject*& on, GameObject*& off) {
  engine::Button* b = styledButton(name, parent, {0.5f, 1}, {x, -150}, kTabSize, ButtonKind::Ghost, "");
  off = cover(name + " Off", &b->gameObject());
  label(off, shown, {.size = 28, .colour = theme::kTextDim, .bold = true, .wrap = false});
  on = cover(name + " On", &b->gameObject());
  image(on, theme::kAccent, roundedRect(kTabSize, theme::kRadius));
  caption(on, shown, {.size = 28, .colour = theme::kTextOnAccent, .bold = true, .wrap = false});
  return b;
}

// A control-type switch: a card framed in the accent while it is on.
engine::Toggle* typeToggle(const std::string& name, const std::string& shown, GameObject* page, float x, float y,
                           engine::ToggleGroup* group, const ScreenRef& screen) {
  constexpr Vector2 size{240, 64};
  Card c = card(name, page, {0, 1}, {x, y}, size, theme::kSecondary, 14, false);
  engine::Image* frame = image(cover("On", c.root), theme::kAccent, roundedOutline(size, 14, 4));
  text("Label", c.root, shown, kCentre, {0, 0}, {size.x - 16, 56}, {.size = 26, .bold = true, .wrap = false});
  auto* t = c.root->addComponent<engine::Toggle>();
  t->setTargetGraphic(c.face);
  t->setGraphic(frame);
  t->setGroup(group);
  t->onValueChanged.addPersistentListener([screen](bool on) {
    if (SettingsMenu* s = screen.get()) s->Set_ControlType(on);
  });
  return t;
}

// A list to choose from: its caption, and a mark that it opens.
engine::Dropdown* dropdown(const std::string& name, GameObject* page, float right, float y, float width,
                           const std::vector<std::string>& entries) {
  GameObject* g = atRight(name, page, right, y, {width, 56});
  Card c = card("Box", g, kCentre, {0, 0}, {width, 56}, theme::kSecondary, 14, false);
  auto* d = g->addComponent<engine::Dropdown>();
  d->setTargetGraphic(c.face);
  d->setCaptionText(
      text("Label", g, "", kCentre, {-16, 0}, {width - 70, 50}, {.size = 26, .bold = true, .wrap = false}));
  icon("Open", g, {1, 0.5f}, {-26, 0}, {20, 20}, arrowIcon(ArrowDirection::Right), theme::kTextDim)
      ->rectTransform()
      .setLocalRotation(engine::Quaternion::euler(0, 0, -90));
  d->addOptions(entries);
  return d;
}

// A slider: track, accent fill and a round knob, with its value beside it.
engine::Slider* slider(const std::string& name, GameObject* page, float right, float y, float width, float min,
                       float max, engine::Text*& value) {
  // Wide enough for a value of seven digits.
  constexpr float kValueWidth = 150;
  value = text(name + " Value", page, "0", {0, 1}, {right - kValueWidth * 0.5f, y}, {kValueWidth, 40},
               {.size = 24, .align = engine::TextAnchor::MiddleRight, .bold = true, .wrap = false});
  const float w = width - kValueWidth - 16;
  GameObject* g = atRight(name, page, right - kValueWidth - 16, y, {w, 44});
  return styledSlider(g, w, min, max);
}

// A pill with its knob at one end: the off look (slate, knob left) and the
// on look (accent, knob right), drawn at two texels a unit.
std::shared_ptr<engine::Texture2D> switchPicture(Vector2 size, bool on) {
  const int w = static_cast<int>(size.x * 2), h = static_cast<int>(size.y * 2);
  const Color body = on ? theme::kAccent : theme::kSecondary;
  const Color knob = on ? theme::kText : theme::kTextDim;
  auto t = engine::Texture2D::procedural(w, h, [=](int x, int y) {
    const float r = h * 0.5f;
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    // Distance outside the pill (negative inside), in texels.
    const float cx = std::clamp(px, r, static_cast<float>(w) - r);
    const float pill = std::hypot(px - cx, py - r) - r;
    const float kx = on ? static_cast<float>(w) - r : r;
    const float disc = std::hypot(px - kx, py - r) - (r - 6);
    const float inPill = std::clamp(0.5f - pill, 0.0f, 1.0f);
    const float inDisc = std::clamp(0.5f - disc, 0.0f, 1.0f);
    Color c = body * (1 - inDisc) + knob * inDisc;
    c.a = inPill;
    return c;
  });
  t->wrapMode = engine::TextureWrapMode::Clamp;
  return t;
}

// An on/off switch in a row: caption left, the pill at the right end.
engine::Toggle* onOffSwitch(const std::string& name, const std::string& shown, GameObject* page, int row,
                            const ScreenRef& screen, void (SettingsMenu::*handler)()) {
  constexpr Vector2 size{104, 52};
  rowCaption(page, shown, kRightCaption, rowY(row), kRightEnd - kRightCaption - size.x - 20);
  GameObject* g = atRight(name, page, kRightEnd, rowY(row), size);
  engine::Image* face = panel(g, Color::white(), switchPicture(size, false));
  engine::Image* lit = image(cover("On", g), Color::white(), switchPicture(size, true));
  auto* t = g->addComponent<engine::Toggle>();
  t->setTargetGraphic(face);
  t->setGraphic(lit);
  t->onValueChanged.addPersistentListener([screen, handler](bool) {
    if (SettingsMenu* s = screen.get()) (s->*handler)();
  });
  return t;
}

template <class T>
void onChange(T* widget, const ScreenRef& screen, void (SettingsMenu::*handler)()) {
  widget->onValueChanged.addPersistentListener([screen, handler](auto) {
    if (SettingsMenu* s = screen.get()) (s->*handler)();
  });
}

void buildControlsPage(GameObject* page, SettingsMenu& menu, const ScreenRef& screen) {
  constexpr float kCaptionLeft = 40, kCaptionWidth = 300, kWidgetLeft = 380, kEnd = 1140;
  // Three rows spread over the card.
  constexpr float kTypeRow = -96, kListRow = -240, kSensitivityRow = -384;
  rowCaption(page, "CONTROL TYPE", kCaptionLeft, kTypeRow, kCaptionWidth);
  // Their names say which type each stands for.
  auto* group = page->addComponent<engine::ToggleGroup>();
  const char* names[] = {"Arrow Toggle", "Joystick Toggle", "Tilt Toggle"};
  const char* shown[] = {"ARROWS", "JOYSTICK", "TILT"};
  for (int i = 0; i < 3; ++i)
    typeToggle(names[i], shown[i], page, kWidgetLeft + 120 + 260 * static_cast<float>(i), kTypeRow, group, screen);

  rowCaption(page, "STEERING", kCaptionLeft, kListRow, kCaptionWidth);
  menu.controlType = dropdown("Control Type", page, kWidgetLeft + 360, kListRow, 360, {"Arrows", "Joystick", "Tilt"});
  menu.controlType->onValueChanged.addPersistentListener([screen](int) {
    if (SettingsMenu* s = screen.get()) s->Set_ControlType();
  });

  rowCaption(page, "TILT SENSITIVITY", kCaptionLeft, kSensitivityRow, kCaptionWidth);
  engine::Text* value = nullptr;
  // Whole numbers around the first run's 100; the controls use 10 when none is saved.
  engine::Slider* accel = slider("Tilt Sensitivity", page, kEnd, kSensitivityRow, kEnd - kWidgetLeft, 10, 200, value);
  accel->setWholeNumbers(true);
  menu.AccelSensibility = accel;
  menu.AccelSensibilityInfo = value;
  onChange(accel, screen, &SettingsMenu::Accelometer_Sensibility);
}

void buildDisplayPage(GameObject* page, SettingsMenu& menu, const ScreenRef& screen) {
  constexpr float kCaptionWidth = 250;
  constexpr float kWidgetWidth = kLeftEnd - kLeftCaption - kCaptionWidth - 10;
  const std::vector<std::string> offOn{"Off", "On"};

  rowCaption(page, "MUSIC", kLeftCaption, rowY(0), kCaptionWidth);
  engine::Text* value = nullptr;
  menu.musicVolume = slider("Music Volume", page, kLeftEnd, rowY(0), kWidgetWidth, 0, 1, value);
  menu.musicVolumeInfo = value;
  onChange(menu.musicVolume.get(), screen, &SettingsMenu::Music_Volume);

  rowCaption(page, "QUALITY", kLeftCaption, rowY(1), kCaptionWidth);
  menu.QualityLevel = dropdown("Quality Level", page, kLeftEnd, rowY(1), kWidgetWidth, engine::QualitySettings::names());
  onChange(menu.QualityLevel.get(), screen, &SettingsMenu::Select_QualityLevel);

  rowCaption(page, "MOTION BLUR", kLeftCaption, rowY(2), kCaptionWidth);
  menu.MotionBlur = dropdown("Motion Blur", page, kLeftEnd, rowY(2), kWidgetWidth, offOn);
  onChange(menu.MotionBlur.get(), screen, &SettingsMenu::Set_MotionBlur);

  rowCaption(page, "DEPTH OF FIELD", kLeftCaption, rowY(3), kCaptionWidth);
  menu.DepthOfField = dropdown("Depth Of Field", page, kLeftEnd, rowY(3), kWidgetWidth, offOn);
  onChange(menu.DepthOfField.get(), screen, &SettingsMenu::Set_DepthOfField);

  rowCaption(page, "REFLECTIONS", kLeftCaption, rowY(4), kCaptionWidth);
  menu.SSR = dropdown("SSR", page, kLeftEnd, rowY(4), kWidgetWidth, offOn);
  onChange(menu.SSR.get(), screen, &SettingsMenu::Set_SSR);

  // A line between the columns.
  icon("Divider", page, {0, 1}, {(kLeftEnd + kRightCaption) * 0.5f, rowY(2)}, {2, kRowStep * 4 + kRowHeight},
       nullptr, Color(1, 1, 1, 0.12f));
  menu.localPosition =
      onOffSwitch("Position Markers", "POSITION MARKERS", page, 0, screen, &SettingsMenu::Toggle_LocalPosition);
  menu.dynamicCamera =
      onOffSwitch("Dynamic Camera", "DYNAMIC CAMERA", page, 1, screen, &SettingsMenu::Toggle_DynamicCamera);
  menu.renderTrees = onOffSwitch("Trees", "TREES", page, 2, screen, &SettingsMenu::Toggle_RenderTrees);
  menu.fpsCounter = onOffSwitch("FPS Counter", "FRAME RATE", page, 3, screen, &SettingsMenu::Toggle_FPSCounter);
}

}  // namespace

SettingsScreen buildSettingsScreen(GameObject* canvas, const MenuRef& menu) {
  SettingsScreen s;
  s.root = cover("Settings Screen", canvas);
  panel(s.root, theme::kShade);
  s.root->addComponent<FadeIn>();
  s.back = screenHeader(s.root, "SETTINGS");
  auto* settings = s.root->addComponent<SettingsMenu>();
  const ScreenRef screen(settings);

  GameObject *controlsOn = nullptr, *controlsOff = nullptr, *displayOn = nullptr, *displayOff = nullptr;
  engine::Button* controlsButton = tabButton("Controls Tab", "CONTROLS", s.root, -140, controlsOn, controlsOff);
  engine::Button* displayButton = tabButton("Display Tab", "DISPLAY", s.root, 140, displayOn, displayOff);
  bind(controlsButton, menu, [screen] {
    if (SettingsMenu* m = screen.get()) m->Open_ControlsTab();
  });
  bind(displayButton, menu, [screen] {
    if (SettingsMenu* m = screen.get()) m->Open_DisplayTab();
  });

  Card box = card("Settings Card", s.root, {0.5f, 1}, {0, -200 - kCardSize.y * 0.5f}, kCardSize, theme::kPanel);
  GameObject* controlsPage = cover("Controls Page", box.root);
  GameObject* displayPage = cover("Display Page", box.root);
  buildControlsPage(controlsPage, *settings, screen);
  buildDisplayPage(displayPage, *settings, screen);

  settings->controlActiveState = controlsOn;
  settings->controlInactiveState = controlsOff;
  settings->displayActiveState = displayOn;
  settings->displayInactiveState = displayOff;
  settings->controlsTab = controlsPage;
  settings->displayTab = displayPage;
  // The controls first.
  settings->Open_ControlsTab();
  s.root->setActive(false);
  return s;
}

}  // namespace content::detail
