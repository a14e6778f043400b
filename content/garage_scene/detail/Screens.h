#pragma once
// The garage's screens on its canvas: the main menu, the level select with
// its component, the car selection, whose UI the scene's garage component is
// given, the store and the settings. Each builder makes its screen, its dialogs and its
// button bindings (every button clicks through the main menu first).

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {
class CarSelect;
class LevelSelect;
class MainUtility;
}  // namespace game

namespace content::detail {

using MenuRef = engine::Ref<game::MainUtility>;

struct MainMenuScreen {
  engine::GameObject* root = nullptr;
  engine::Text* playerName = nullptr;
  engine::Text* coins = nullptr;
  engine::Button* play = nullptr;
  engine::Button* store = nullptr;
  engine::Button* quit = nullptr;
  engine::Button* settings = nullptr;
};

MainMenuScreen buildMainMenuScreen(engine::GameObject* canvas);

struct LevelSelectScreen {
  engine::GameObject* background = nullptr;  // the dimmed room behind it
  engine::GameObject* root = nullptr;        // holds the level select
  game::LevelSelect* select = nullptr;
  engine::Button* back = nullptr;
};

// Hidden at start.
LevelSelectScreen buildLevelSelectScreen(engine::GameObject* canvas, const MenuRef& menu);

struct CarSelectScreen {
  engine::GameObject* root = nullptr;
  engine::Button* back = nullptr;
};

// Hidden at start; fills the garage's UI references and binds its buttons.
CarSelectScreen buildCarSelectScreen(engine::GameObject* canvas, const MenuRef& menu, game::CarSelect& garage);

struct StoreScreen {
  engine::GameObject* root = nullptr;
  engine::Button* back = nullptr;
};

// Hidden at start: the coin total, 1,000 coins for a rewarded ad, and the
// way to the reward multiplier.
StoreScreen buildStoreScreen(engine::GameObject* canvas, const MenuRef& menu);

struct SettingsScreen {
  engine::GameObject* root = nullptr;  // holds the settings component
  engine::Button* back = nullptr;
};

// Hidden at start, on the controls tab: the control type and tilt
// sensitivity, and the display tab's music, quality, effects and switches.
// Its values are read when it first opens.
SettingsScreen buildSettingsScreen(engine::GameObject* canvas, const MenuRef& menu);

// The reward multiplier over the store, made afresh each time it opens; its
// OK button removes it. It shows amounts only.
engine::Prefab rewardMultiplierScreen(const MenuRef& menu);

}  // namespace content::detail
