// The settings screen: the values it shows when it opens (and the handlers
// that run then), the control-type rules and the guard, the switches saved at
// the end of the frame, the quality level and the effect dropdowns.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GarageTestUtil.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/garage/SettingsMenu.h"
#include "game/racing/vehicle/InputSystem.h"
#include "game/settings/Load_Settings.h"

namespace {

namespace prefs = engine::SavedPrefs;
using engine::GameObject;
using game::SettingsMenu;
using garage_test::kAbsent;

// A null parent leaves the new object at the root of the scene.
GameObject* childOf(GameObject* parent, const std::string& name) {
  GameObject* g = GameObject::create(name);
  if (parent) g->transform().setParent(&parent->transform(), false);
  return g;
}

engine::Dropdown* dropdown(GameObject* parent, const std::string& name, std::vector<std::string> options) {
  auto* d = childOf(parent, name)->addComponent<engine::Dropdown>();
  d->addOptions(options);
  return d;
}

// Holds the surroundings the settings act on: a loader with its music source, a volume with three
// effects, and the vehicle controls. Tests usually seed preferences, call open(), then change
// widgets and compare the preferences with what these objects now hold.
class SettingsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console switch is global to the process, so TearDown turns it back on.
    engine::log::setConsoleEnabled(false);
    engine::installAudio(eng, true);
    // Set_ControlType(bool) learns which toggle was chosen from this object's current selection.
    events = GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    GameObject* loader = GameObject::create("Load Settings");
    music = loader->addComponent<engine::AudioSource>();
    settings = loader->addComponent<game::Load_Settings>();
    settings->music = music;
    auto* volume = GameObject::create("Volume")->addComponent<engine::PostProcessVolume>();
    blur = volume->profile->add<engine::MotionBlur>();
    depth = volume->profile->add<engine::DepthOfField>();
    reflections = volume->profile->add<engine::ScreenSpaceReflections>();
    controls = GameObject::create("Controls")->addComponent<Tervane::InputSystem>();
    eng.step();  // the loader applies what is saved at its start
    // Attached after the loader's first step, so writes made there are not recorded. It captures
    // the fixture, which is why TearDown must remove it before the fixture is gone.
    prefs::store().setWriteListener([this](std::string_view key, const engine::PrefStore::Value*) {
      writes.emplace_back(key);
    });
  }
  void TearDown() override {
    prefs::store().setWriteListener(nullptr);
    engine::log::setConsoleEnabled(true);
  }

  // The screen, hidden, with its widgets bound as the garage binds them.
  SettingsMenu* build() {
    root = GameObject::create("Settings");
    // Hidden before the component is added, so the screen's start waits for open(), when the
    // widgets are bound.
    root->setActive(false);
    screen = root->addComponent<SettingsMenu>();
    // The listeners below copy this reference and test it, so an event raised after the screen is
    // destroyed does nothing.
    const engine::Ref<SettingsMenu> s(screen);
    GameObject* controlsTab = childOf(root, "Controls Page");
    GameObject* displayTab = childOf(root, "Display Page");
    screen->controlsTab = controlsTab;
    screen->displayTab = displayTab;
    screen->controlActiveState = childOf(root, "Controls On");
    screen->controlInactiveState = childOf(root, "Controls Off");
    screen->displayActiveState = childOf(root, "Display On");
    screen->displayInactiveState = childOf(root, "Display Off");

    // The control type is read from an object's name, so these names matter. Their order matters
    // as well: the position in typeToggles is the type, 0 arrows, 1 joystick, 2 tilt.
    for (const char* name : {"Arrow Toggle", "Joystick Toggle", "Tilt Toggle"}) {
      auto* t = childOf(controlsTab, name)->addComponent<engine::Toggle>();
      t->onValueChanged.addPersistentListener([s](bool on) {
        if (s) s->Set_ControlType(on);
      });
      typeToggles.push_back(t);
    }
    // Not a control type: left alone.
    other = childOf(controlsTab, "Other Toggle")->addComponent<engine::Toggle>();
    // Option indices are the stored type numbers, so the order must match that of the toggles.
    screen->controlType = dropdown(controlsTab, "Control Type", {"Arrows", "Joystick", "Tilt"});
    screen->controlType->onValueChanged.addPersistentListener([s](int) {
      if (s) s->Set_ControlType();
    });
    auto* accel = childOf(controlsTab, "Sensitivity")->addComponent<engine::Slider>();
    // The range is set before the listener is added, since a new minimum may move the value and
    // would then run the handler while the screen is being built.
    accel->setMinValue(10);
    accel->setMaxValue(200);
    accel->setWholeNumbers(true);
    accel->onValueChanged.addPersistentListener([s](float) {
      if (s) s->Accelometer_Sensibility();
    });
    screen->AccelSensibility = accel;
    screen->AccelSensibilityInfo = childOf(controlsTab, "Sensitivity Value")->addComponent<engine::Text>();

    auto* volume = childOf(displayTab, "Music")->addComponent<engine::Slider>();
    volume->onValueChanged.addPersistentListener([s](float) {
      if (s) s->Music_Volume();
    });
    screen->musicVolume = volume;
    screen->musicVolumeInfo = childOf(displayTab, "Music Value")->addComponent<engine::Text>();

    // Taking the engine's own names makes a dropdown index equal to the quality level it stands
    // for.
    const std::vector<std::string> levels = engine::QualitySettings::names();
    screen->QualityLevel = dropdown(displayTab, "Quality", levels);
    screen->QualityLevel->onValueChanged.addPersistentListener([s](int) {
      if (s) s->Select_QualityLevel();
    });
    // The inner listener copies s and handler because it runs long after this helper has returned;
    // a reference to the handler parameter would dangle.
    const auto effect = [&](const char* name, void (SettingsMenu::*handler)()) {
      engine::Dropdown* d = dropdown(displayTab, name, {"Off", "On"});
      d->onValueChanged.addPersistentListener([s, handler](int) {
        if (s) (s.get()->*handler)();
      });
      return d;
    };
    screen->MotionBlur = effect("Motion Blur", &SettingsMenu::Set_MotionBlur);
    screen->DepthOfField = effect("Depth Of Field", &SettingsMenu::Set_DepthOfField);
    screen->SSR = effect("SSR", &SettingsMenu::Set_SSR);

    const auto toggle = [&](const char* name, void (SettingsMenu::*handler)()) {
      auto* t = childOf(displayTab, name)->addComponent<engine::Toggle>();
      // The event's value is dropped: the handlers take no argument and have to read the toggle
      // themselves.
      t->onValueChanged.addPersistentListener([s, handler](bool) {
        if (s) (s.get()->*handler)();
      });
      return t;
    };
    screen->localPosition = toggle("Position Markers", &SettingsMenu::Toggle_LocalPosition);
    screen->dynamicCamera = toggle("Dynamic Camera", &SettingsMenu::Toggle_DynamicCamera);
    screen->renderTrees = toggle("Trees", &SettingsMenu::Toggle_RenderTrees);
    screen->fpsCounter = toggle("FPS", &SettingsMenu::Toggle_FPSCounter);
    return screen;
  }
  // Opens the screen: its start runs in the next frame.
  void open() {
    if (!screen) build();
    // Cleared after build() and before activation, so the list holds what opening the screen
    // writes.
    writes.clear();
    root->setActive(true);
    // One step covers both the screen's start and the saves made at the end of that frame.
    eng.step();
  }
  int writesOf(const std::string& key) const {
    int n = 0;
    for (const auto& w : writes) n += w == key;
    return n;
  }
  // Given in the order of the type numbers, so {false, false, true} means tilt.
  std::vector<bool> typeTogglesOn() const {
    std::vector<bool> on;
    for (const engine::Toggle* t : typeToggles) on.push_back(t->isOn());
    return on;
  }

  // Declared first and so destroyed last, after the members that depend on it. The raw pointers
  // below belong to its scene.
  engine::Engine eng;
  engine::LogCapture log;
  engine::EventSystem* events = nullptr;
  engine::AudioSource* music = nullptr;
  game::Load_Settings* settings = nullptr;
  engine::MotionBlur* blur = nullptr;
  engine::DepthOfField* depth = nullptr;
  engine::ScreenSpaceReflections* reflections = nullptr;
  Tervane::InputSystem* controls = nullptr;
  GameObject* root = nullptr;
  SettingsMenu* screen = nullptr;
  std::vector<engine::Toggle*> typeToggles;
  engine::Toggle* other = nullptr;
  // One entry per write, in order, so writing the same key twice counts twice even when the value
  // is unchanged.
  std::vector<std::string> writes;
};

}  // namespace

TEST(SettingsMenuNames, ObjectNamesGiveControlTypes) {
  engine::Engine eng;
  struct Case {
    std::optional<std::string> name;  // none: no target
    bool named;
    int type;
  };
  // Letter case is ignored and part of a name is enough, so "my_accel" gives tilt. Joystick is
  // preferred to accel when both occur: "accel joystick" gives 1.
  const Case cases[] = {
      {"Arrow Toggle", true, 0},   {"Joystick Toggle", true, 1}, {"Tilt Toggle", true, 2},
      {"TILT", true, 2},           {"Accelerometer", true, 2},   {"my_accel", true, 2},
      {"accel joystick", true, 1}, {"ARROWS", true, 0},          {"Steering", false, 0},
      {"", false, 0},              {std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.value_or("(no target)"));
    const GameObject* target = c.name ? GameObject::create(*c.name) : nullptr;
    // A value that is no valid type: where no name matches, the result must be set to 0 and not
    // left at 9.
    int type = 9;
    EXPECT_EQ(SettingsMenu::TryGetControlTypeFromObject(target, type), c.named);
    EXPECT_EQ(type, c.type);
    // This variant returns the caller's fallback, here 7, when the object names no type or there
    // is no object.
    EXPECT_EQ(SettingsMenu::GetControlTypeFromObject(target, 7), c.named ? c.type : 7);
  }
}

// A toggle turning on saves the type the selected object names, arrows when
// it names none; turning off saves nothing.
TEST_F(SettingsMenuTest, ATogglesChoiceComesFromTheSelectedObjectsName) {
  struct Case {
    std::optional<std::string> selected;
    int saved;
  };
  const Case cases[] = {{"BIG TILT SWITCH", 2}, {"Joystick Toggle", 1}, {"Steering", 0}, {std::nullopt, 0}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected.value_or("(nothing selected)"));
    // Starts from joystick, so a save made by the call with false would show for the other names.
    prefs::setInt("ControlType", 1);
    events->setSelectedGameObject(c.selected ? GameObject::create(*c.selected) : nullptr);
    // The argument picks the overload: a bool means a toggle changed and the selection decides,
    // while an int, as in the 5 further down, is the type itself.
    screen->Set_ControlType(false);
    EXPECT_EQ(prefs::getInt("ControlType"), 1);
    screen->Set_ControlType(true);
    EXPECT_EQ(prefs::getInt("ControlType"), c.saved);
    EXPECT_EQ(screen->controlType->value(), c.saved);
    EXPECT_EQ(typeTogglesOn(), (std::vector<bool>{c.saved == 0, c.saved == 1, c.saved == 2}));
    // Tilt and joystick have a flag each; arrows is the state with both off.
    EXPECT_EQ(controls->accelInput, c.saved == 2) << "applied to the controls";
    EXPECT_EQ(controls->sWheelControl, c.saved == 1);
  }
  // The loop ends on arrows, so moving the dropdown to 1 is a real change and raises its event.
  screen->controlType->setValue(1);
  EXPECT_EQ(prefs::getInt("ControlType"), 1) << "the dropdown's choice";
  screen->Set_ControlType(5);
  EXPECT_EQ(prefs::getInt("ControlType"), 2) << "clamped";
}

// The stored type is clamped and written back when the screen opens, not
// flushed; the dropdown and the toggles show it and nothing else is saved
// for it.
TEST_F(SettingsMenuTest, OpeningClampsTheStoredControlType) {
  struct Case {
    std::optional<int> stored;
    int shown;
  };
  // A stored 5 is shown and kept in memory as 2 while the file still says 5; a stored -1 becomes
  // 0. The value 1 is in range and is written back all the same.
  const Case cases[] = {{5, 2}, {-1, 0}, {1, 1}, {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    garage_test::ScopedFileStore store(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (c.stored) prefs::setInt("ControlType", *c.stored);
    // Puts the unclamped value on disk, so the later check can tell the old value from the one
    // written back in memory.
    prefs::flush();
    // Makes open() build a new screen. The toggle list must be emptied too, since its pointers
    // belong to the screen destroyed in the previous round.
    screen = nullptr;
    typeToggles.clear();
    open();
    EXPECT_EQ(prefs::getInt("ControlType", kAbsent), c.shown);
    EXPECT_EQ(writesOf("ControlType"), 1 + (c.stored ? 0 : 1)) << "written back once (and 0 first when absent)";
    EXPECT_EQ(store.diskInt("ControlType"), c.stored.value_or(kAbsent)) << "not flushed";
    EXPECT_EQ(screen->controlType->value(), c.shown);
    EXPECT_EQ(typeTogglesOn(), (std::vector<bool>{c.shown == 0, c.shown == 1, c.shown == 2}));
    EXPECT_FALSE(other->isOn());
    EXPECT_FALSE(screen->applyingControlTypeFromHierarchy);
    // Takes effect at once, so the old widgets are gone before the next case builds its own.
    engine::destroyImmediate(root);
  }
}

// Choosing tilt saves once and flushes, re-applies the controls and turns the
// other control toggles off; the tilt toggle's event comes a second time with
// the guard set and saves nothing more.
TEST_F(SettingsMenuTest, ChoosingAToggleSavesOnceThroughTheGuard) {
  garage_test::ScopedFileStore store("ChoosingAToggleSavesOnce");
  // Starting from joystick means choosing tilt must also switch another toggle off.
  prefs::setInt("ControlType", 1);
  build();
  std::vector<bool> guardSeen;
  // Added after build() has bound the persistent listener, which runs first. What is recorded is
  // thus the guard's state once the screen has dealt with that raise.
  typeToggles[2]->onValueChanged.addListener(
      [this, &guardSeen](bool) { guardSeen.push_back(screen->applyingControlTypeFromHierarchy); });
  open();
  // Opening can raise the toggle's event as well, so both records are emptied to keep the choice
  // below apart.
  guardSeen.clear();
  writes.clear();
  store.markUnflushed();

  // A real click would select the toggle before changing it; without the selection the handler
  // would fall back to arrows.
  events->setSelectedGameObject(&typeToggles[2]->gameObject());
  typeToggles[2]->setIsOn(true);
  EXPECT_EQ(writesOf("ControlType"), 1);
  EXPECT_EQ(prefs::getInt("ControlType"), 2);
  EXPECT_TRUE(store.flushed());
  EXPECT_EQ(store.diskInt("ControlType"), 2);
  EXPECT_TRUE(controls->accelInput);
  EXPECT_EQ(typeTogglesOn(), (std::vector<bool>{false, false, true}));
  // The second raise comes from inside the first, before its run-time
  // listener.
  EXPECT_EQ(guardSeen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(screen->applyingControlTypeFromHierarchy);
}

// The four switches are saved at the end of the frame, 3 on and 0 off; a
// screen hidden or removed before then saves nothing.
TEST_F(SettingsMenuTest, SwitchesAreSavedAtTheEndOfTheFrame) {
  open();
  // Takes a pointer to a member, so the table below can name a field of the screen and get its
  // toggle.
  const auto field = [this](engine::Ref<engine::Toggle> SettingsMenu::*f) { return (screen->*f).get(); };
  const std::pair<engine::Toggle*, const char*> cases[] = {
      {field(&SettingsMenu::fpsCounter), "Show FPS"},
      {field(&SettingsMenu::localPosition), "ShowLocalPosition"},
      {field(&SettingsMenu::dynamicCamera), "Dynamic Camera"},
      {field(&SettingsMenu::renderTrees), "RenderTrees"},
  };
  for (const auto& [toggle, key] : cases) {
    SCOPED_TRACE(key);
    // The toggles start off, so this is a change. The key does not exist until the step brings the
    // frame to its end, and the later change back to off likewise leaves 3 stored until its own
    // step.
    toggle->setIsOn(true);
    EXPECT_FALSE(prefs::hasKey(key)) << "not at once";
    eng.step();
    EXPECT_EQ(prefs::getInt(key, kAbsent), 3);
    toggle->setIsOn(false);
    EXPECT_EQ(prefs::getInt(key, kAbsent), 3);
    eng.step();
    EXPECT_EQ(prefs::getInt(key, kAbsent), 0);
  }

  engine::Toggle* fps = screen->fpsCounter.get();
  fps->setIsOn(true);
  // The loop left the key at 0, so a 3 here would mean that the pending save outlived the hiding.
  root->setActive(false);
  eng.step();
  EXPECT_EQ(prefs::getInt("Show FPS"), 0) << "hidden before the end of the frame";
  root->setActive(true);
  eng.step();
  // The toggle was still on from before the screen was hidden, and setting an equal value raises
  // nothing. Going off and on again makes a fresh change with a save pending.
  fps->setIsOn(false);
  fps->setIsOn(true);
  // Removal is deferred here, unlike destroyImmediate, so the screen goes during the coming step
  // while its save is still waiting.
  engine::destroy(root);
  eng.step();
  EXPECT_EQ(prefs::getInt("Show FPS"), 0) << "removed before the end of the frame";
}

// Index 0 switches the effect off and 1 on; any other index is saved and
// leaves the effect as it is.
TEST_F(SettingsMenuTest, EffectDropdownsSaveTheirIndexAndSwitchOnlyForZeroAndOne) {
  open();
  struct Case {
    engine::Dropdown* dropdown;
    engine::VolumeComponent* effect;
    const char* key;
  };
  const Case cases[] = {{screen->MotionBlur.get(), blur, "MotionBlur"},
                        {screen->DepthOfField.get(), depth, "DepthOfField"},
                        {screen->SSR.get(), reflections, "SSR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Adds index 2, an option with neither an on nor an off meaning.
    c.dropdown->addOptions({"Later"});
    // Goes first because the dropdown already stands at 0, and setting 0 again would not run the
    // handler.
    c.dropdown->setValue(1);
    EXPECT_EQ(prefs::getInt(c.key, kAbsent), 1);
    EXPECT_TRUE(c.effect->active);
    c.dropdown->setValue(0);
    EXPECT_EQ(prefs::getInt(c.key, kAbsent), 0);
    EXPECT_FALSE(c.effect->active);
    // The effect is off at this point, so a handler that took any index above 0 as "on" would be
    // noticed.
    c.dropdown->setValue(2);
    EXPECT_EQ(prefs::getInt(c.key, kAbsent), 2);
    EXPECT_FALSE(c.effect->active) << "unchanged";
  }
}

// A first opening with "QualityLevel" 1 while the dropdown holds 0: the
// quality handler runs, records the player's choice, flushes and applies 1.
TEST_F(SettingsMenuTest, FirstOpeningRunsTheQualityHandlerWhenTheLevelDiffers) {
  garage_test::ScopedFileStore store("FirstOpeningQuality");
  prefs::setInt("QualityLevel", 1);
  // Differs from the saved level, so finding 1 afterwards shows that the handler applied it.
  engine::QualitySettings::setQualityLevel(3);
  open();
  EXPECT_EQ(screen->QualityLevel->value(), 1);
  // Opening alone is enough to mark the level as chosen by hand, as setting the widget raises the
  // same event as a player's choice.
  EXPECT_EQ(prefs::getInt("QualityManuallySelected", kAbsent), 3);
  EXPECT_EQ(store.diskInt("QualityManuallySelected"), 3);
  EXPECT_EQ(store.diskInt("QualityLevel"), 1);
  EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 1);

  // Later choices take the same path and reach the file and the renderer at once, with no step in
  // between.
  screen->QualityLevel->setValue(4);
  EXPECT_EQ(store.diskInt("QualityLevel"), 4);
  EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 4);
}

// Saved values equal to the widgets' own raise nothing: only the control
// type is written back.
TEST_F(SettingsMenuTest, EqualValuesRaiseNothing) {
  prefs::setInt("ControlType", 0);
  prefs::setFloat("accelSensibility", 10);  // the slider's least
  prefs::setFloat("Music", 0);
  prefs::setInt("QualityLevel", 0);
  prefs::setInt("Show FPS", 0);
  build();
  // A mark no handler would write: if it is still there after opening, the music handler did not
  // run.
  screen->musicVolumeInfo->setText("-");
  // The live level and the volume below deliberately differ from the saved zeros, so a handler
  // that did run would change them.
  engine::QualitySettings::setQualityLevel(3);
  music->setVolume(0.5f);
  open();
  // A second frame, so that a late save from the switches would also appear in the list.
  eng.step();
  EXPECT_EQ(writes, std::vector<std::string>{"ControlType"});
  EXPECT_FALSE(prefs::hasKey("QualityManuallySelected"));
  EXPECT_EQ(engine::QualitySettings::getQualityLevel(), 3);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_EQ(screen->musicVolumeInfo->text(), "-") << "untouched at start";
  EXPECT_EQ(screen->AccelSensibilityInfo->text(), "10") << "always shown";
}

// A returning player's values: the widgets show them, their handlers write
// them back, the sliders' labels follow and the music plays at its volume.
TEST_F(SettingsMenuTest, OpeningShowsTheSavedValues) {
  prefs::setFloat("accelSensibility", 100);
  prefs::setFloat("Music", 0.7f);
  // Tilt differs from the first option, so the dropdown and the toggles have to move when the
  // screen opens.
  prefs::setInt("ControlType", 2);
  prefs::setInt("MotionBlur", 1);
  prefs::setInt("RenderTrees", 3);
  prefs::setInt("Dynamic Camera", 3);
  prefs::setInt("ShowLocalPosition", 1);  // not a yes
  open();
  EXPECT_FLOAT_EQ(screen->AccelSensibility->value(), 100);
  EXPECT_EQ(screen->AccelSensibilityInfo->text(), "100");
  EXPECT_EQ(screen->musicVolumeInfo->text(), "0.7");
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
  EXPECT_EQ(screen->MotionBlur->value(), 1);
  EXPECT_TRUE(blur->active);
  EXPECT_EQ(typeTogglesOn(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(screen->renderTrees->isOn());
  EXPECT_TRUE(screen->dynamicCamera->isOn());
  EXPECT_FALSE(screen->localPosition->isOn());
  EXPECT_EQ(prefs::getInt("ShowLocalPosition"), 1) << "an equal switch raises nothing";
  // The switch came on during the screen's start, and the save at the end of that same frame wrote
  // its 3 back once.
  EXPECT_EQ(writesOf("RenderTrees"), 1);

  screen->musicVolume->setValue(0.25f);
  EXPECT_FLOAT_EQ(prefs::getFloat("Music"), 0.25f);
  EXPECT_FLOAT_EQ(music->volume(), 0.25f);
  EXPECT_EQ(screen->musicVolumeInfo->text(), "0.25");
  // The label keeps seven significant digits: 0.49484536 has eight and is rounded to 0.4948454.
  screen->musicVolume->setValue(0.49484536f);
  EXPECT_EQ(screen->musicVolumeInfo->text(), "0.4948454") << "seven digits";
  // The slider takes whole numbers, so 150.4 becomes 150 before the handler saves it and passes it
  // on.
  screen->AccelSensibility->setValue(150.4f);
  EXPECT_FLOAT_EQ(prefs::getFloat("accelSensibility"), 150);
  EXPECT_FLOAT_EQ(controls->accelSensibility, 150) << "applied to the controls";
}

TEST_F(SettingsMenuTest, TabsShowOnePageAndTheirButtonsLooks) {
  open();
  const auto shown = [this] {
    std::vector<bool> on;
    // The order fixes how the expected lists read: the controls button's active and inactive
    // looks, the same pair for display, then the two pages.
    for (const auto* g : {&screen->controlActiveState, &screen->controlInactiveState, &screen->displayActiveState,
                          &screen->displayInactiveState, &screen->controlsTab, &screen->displayTab})
      on.push_back((*g)->activeSelf());
    return on;
  };
  // Display opens first, then controls, so each page is seen both shown and hidden. A button's two
  // looks are always opposite, and the active one goes with the visible page.
  screen->Open_DisplayTab();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false, false, true}));
  screen->Open_ControlsTab();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true, true, false}));
}
