/*
 * Lays out the main menu under the given canvas: a shaded left side with the title and three large
 * buttons, and a row at the top right for the player, coins and settings. No click action is bound
 * here. The buttons and the two changing labels go back in the struct, so the caller can wire and
 * fill them.
 */
#include <algorithm>

#include "content/garage_scene/detail/ScreenParts.h"
#include "content/garage_scene/detail/Screens.h"
#include "content/widgets/FadeIn.h"
#include "content/widgets/GameTitle.h"
#include "content/widgets/Icons.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::detail {
namespace {

using namespace widgets;
using engine::Color;
using engine::GameObject;

// Dark at the left edge, clear by the middle: the menu reads over the room.
std::shared_ptr<engine::Texture2D> sideShade() {
  // Built on the first call and shared by later ones.
  static const auto t = [] {
    auto tex = engine::Texture2D::procedural(64, 4, [](int x, int) {
      const float u = (static_cast<float>(x) + 0.5f) / 64.0f;
      const float a = std::clamp(1.0f - u, 0.0f, 1.0f);
      // A smoothstep on a, scaled to 0.85: halfway across, a = 0.5 gives 0.25 * 2 = 0.5, so the
      // alpha is about 0.43.
      return Color(0.02f, 0.03f, 0.05f, 0.85f * a * a * (3 - 2 * a));
    });
    // With repeat wrapping, filtering at the clear right edge could blend in the dark left one.
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    return tex;
  }();
  return t;
}

}  // namespace

MainMenuScreen buildMainMenuScreen(GameObject* canvas) {
  MainMenuScreen s;
  s.root = cover("Main Menu Screen", canvas);
  s.root->addComponent<FadeIn>();
  // Positions are centres: 380 is half of 760, which puts the shade's left side on the screen's
  // edge.
  GameObject* shade = uiObject("Side Shade", s.root, {0, 0.5f}, {380, 0}, {760, 720});
  image(shade, Color::white(), sideShade());

  // Title, bar and subtitle share a left edge at 70: 390 - 320, 140 - 70 and 330 - 260. Changing a
  // width means moving its centre too.
  text("Title", s.root, kGameTitle, {0, 1}, {390, -170}, {640, 110},
       {.size = theme::kTitleSize, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  icon("Title Bar", s.root, {0, 1}, {140, -232}, {140, 10}, roundedRect({140, 10}, 5), theme::kAccent);
  text("Subtitle", s.root, "Nine tracks. One garage.", {0, 1}, {330, -272}, {520, 40},
       {.size = 26, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .wrap = false});

  s.play = styledButton("Play", s.root, {0, 0.5f}, {270, -60}, {380, 100}, ButtonKind::Primary, "PLAY", 44);
  s.store = styledButton("Store", s.root, {0, 0.5f}, {270, -180}, {380, 80}, ButtonKind::Secondary, "STORE");
  s.quit = styledButton("Quit", s.root, {0, 0.5f}, {270, -284}, {380, 80}, ButtonKind::Secondary, "QUIT");

  // The player, the wallet and the settings along the top right.
  Card player = card("Player", s.root, {1, 1}, {-490, -56}, {260, 64}, theme::kPanel, 32);
  text("Caption", player.root, "DRIVER", {0, 0.5f}, {130, 14}, {220, 24},
       {.size = 18, .colour = theme::kTextDim, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  // Starts empty, like a label waiting for its value; s.playerName is the handle for filling it.
  s.playerName = text("Player Name", player.root, "", {0, 0.5f}, {130, -10}, {220, 34},
                      {.size = 26, .align = engine::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
  s.coins = coinChip("Coin Chip", s.root, {1, 1}, {-240, -56});
  s.settings = iconButton("Settings", s.root, {1, 1}, {-72, -56}, {76, 64}, ButtonKind::Secondary, cogIcon(), 40);
  return s;
}

}  // namespace content::detail
