/*
 * Builds the boot, loading and two splash scenes in code, each with a camera and a branded canvas.
 * Small helpers make the shared parts, and the scene builders connect them to the game's
 * controllers. Progress flows from a controller into a slider, whose listeners update the fill
 * and, on the loading screen, the text. Controllers that need references are made on inactive
 * objects and switched on once their fields are set. Listeners hold Ref handles and check them on
 * each call.
 */
#include "content/boot_scene/BootScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/ads/AdsRoot.h"
#include "content/boot_scene/Brand.h"
#include "content/boot_scene/detail/FadeIn.h"
#include "content/widgets/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boot/ConsentController.h"
#include "game/boot/LoadNextScene.h"
#include "game/boot/Load_level.h"
#include "game/boot/PluginInitController.h"
#include "game/boot/SplashManager.h"
#include "game/boot/SplashScreenLoader.h"
#include "game/startup/FirebaseManager.h"
#include "game/startup/MainThreadDispatcher.h"

namespace content {
namespace {

using namespace engine;
using namespace widgets;

const Color kAccent{0.93f, 0.55f, 0.12f, 1};
const Color kTrack{0.0f, 0.0f, 0.0f, 0.45f};
const Color kPanel{0.12f, 0.15f, 0.22f, 0.96f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.65f};
const Color kLight{0.95f, 0.95f, 0.95f, 1};
const Color kMuted{0.72f, 0.78f, 0.88f, 1};
const Color kDark{0.08f, 0.08f, 0.1f, 1};

// Height of the bar's centre, below the middle of the canvas. The status text goes 44 units lower,
// at -294, or at this height when there is no bar.
constexpr float kBarY = -250;

// A capsule, lighter along its top so a tinted fill reads as rounded.
std::shared_ptr<Texture2D> capsuleTexture() {
  constexpr int kWidth = 256, kHeight = 32;
  return Texture2D::procedural(kWidth, kHeight, [](int x, int y) {
    const float half = kHeight * 0.5f;
    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
    // Nearest point on the capsule's middle line, which runs from x = 16 to 240. Measuring from
    // there gives round ends and straight sides with one formula.
    const float cx = std::clamp(px, half, kWidth - half);
    // Signed distance to the edge, negative inside. The radius is 15 rather than 16, which leaves
    // a margin for the soft edge within the texture.
    const float d = std::sqrt((px - cx) * (px - cx) + (py - half) * (py - half)) - (half - 1);
    const float shade = 1.0f - 0.18f * (py / kHeight);  // rows run top down
    // Alpha falls from 1 to 0 across one pixel around the edge. In row 16 the first pixel has d of
    // about 0.51 and alpha 0; the second has d of about -0.49 and alpha 0.99.
    return Color(shade, shade, shade, std::clamp(0.5f - d, 0.0f, 1.0f));
  });
}

GameObject* camera(const char* name = "Main Camera") {
  GameObject* g = GameObject::create(name);
  g->setTag("MainCamera");
  auto* c = g->addComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  // The same colour as the veil in fadeIn, so the screen appears out of its own background. Change
  // both together.
  c->backgroundColor = Color(0.03f, 0.04f, 0.08f, 1);
  return g;
}

GameObject* screenCanvas(const char* name) {
  // A null parent makes the canvas a root object. The cast names the parent's type, which a bare
  // nullptr would leave open between overloads.
  GameObject* canvas = createUiObject(name, static_cast<Transform*>(nullptr));
  canvas->addComponent<Canvas>();
  addBrand(canvas);
  return canvas;
}

// A progress bar: a dark track, an accent fill that follows the value from
// the left, not to be dragged.
Slider* progressBar(GameObject* parent, const char* name) {
  const std::shared_ptr<Texture2D> capsule = capsuleTexture();
  GameObject* g = uiObject(name, parent, kCentre, {0, kBarY}, {640, 26});
  image(cover("Track", g), kTrack, capsule);
  Image* fill = image(cover("Fill", g), kAccent, capsule);
  fill->setType(ImageType::Filled);
  fill->setFillMethod(FillMethod::Horizontal);
  fill->setFillOrigin(0);
  // Starts empty, matching a slider at zero; from then on only the listener below moves it.
  fill->setFillAmount(0);
  auto* bar = g->addComponent<Slider>();
  bar->setInteractable(false);
  // The listener outlives this function and may outlive the image, so it holds a Ref and does
  // nothing once the image is gone.
  const Ref<Image> fillRef(fill);
  bar->onValueChanged.addPersistentListener([fillRef](float v) {
    if (Image* f = fillRef.get()) f->setFillAmount(v);
  });
  return bar;
}

// Under the bar, or in its place on a screen without one.
Text* status(GameObject* parent, std::string shown, bool underBar = true) {
  return label(uiObject("Status", parent, kCentre, {0, underBar ? kBarY - 44 : kBarY}, {700, 40}), std::move(shown),
               {.size = 26, .colour = kMuted});
}

void fadeIn(GameObject* canvas) {
  Image* veil = panel(cover("Fade", canvas), Color(0.03f, 0.04f, 0.08f, 1));
  // The veil covers the whole canvas, so as a raycast target it would take the clicks meant for
  // the buttons under it.
  veil->setRaycastTarget(false);
  GameObject::create("Fade In")->addComponent<boot_detail::FadeIn>()->veil = veil;
}

}  // namespace

void buildBootScene(Scene&) {
  camera();
  GameObject::create("EventSystem")->addComponent<EventSystem>();
  GameObject* canvas = screenCanvas("Boot Screen");
  Slider* bar = progressBar(canvas, "Boot Progress");
  status(canvas, "Starting up");

  // Offered where privacy options are required; otherwise it stays greyed.
  Button* privacy = button(uiObject("Privacy Button", canvas, {0, 0}, {150, 56}, {240, 64}), kPanel,
                           "Privacy options", {.size = 24, .colour = kLight});
  privacy->setInteractable(false);
  static_cast<Image*>(privacy->targetGraphic())->setSprite(roundedTexture(0.3f));

  GameObject* popup = cover("Consent Error", canvas);
  panel(popup, kShade);
  GameObject* box = uiObject("Error Box", popup, kCentre, {0, 0}, {700, 300});
  panel(box, kPanel, roundedTexture(0.12f));
  label(uiObject("Heading", box, kCentre, {0, 90}, {640, 60}), "Consent could not be gathered",
        {.size = 34, .colour = kLight, .bold = true});
  Text* errorText = label(uiObject("Message", box, kCentre, {0, 10}, {640, 80}), "", {.size = 24, .colour = kMuted});
  Button* ok = button(uiObject("OK", box, kCentre, {0, -95}, {200, 72}), kAccent, "OK",
                      {.size = 30, .colour = kDark, .bold = true});
  const Ref<GameObject> popupRef(popup);
  ok->onClick.addPersistentListener([popupRef] {
    if (GameObject* p = popupRef.get()) p->setActive(false);
  });

  // Called after the bar, the button and the popup are on the canvas, so that the veil lies over
  // them all.
  fadeIn(canvas);

  // The cross-scene singletons the game relies on; nothing else makes them.
  GameObject::create("MainThreadDispatcher")->addComponent<game::MainThreadDispatcher>();
  auto* firebase = GameObject::create("FirebaseManager")->addComponent<game::FirebaseManager>();

  // The boot runs consent itself; the automatic flow would ask twice and
  // cut the boot short.
  GameObject* consentObject = GameObject::create("ConsentController");
  // Inactive while its fields are filled in. If it woke on creation, it could start with the
  // automatic flow still on and no button or popup to use.
  consentObject->setActive(false);
  auto* consent = consentObject->addComponent<game::ConsentController>();
  consent->autoFlowOnStart = false;
  consent->_privacyButton = privacy;
  consent->_errorPopup = popup;
  consent->_errorText = errorText;
  // From here on the controller may run, so every field it reads must be set above this line.
  consentObject->setActive(true);
  const Ref<game::ConsentController> consentRef(consent);
  privacy->onClick.addPersistentListener([consentRef] {
    if (game::ConsentController* c = consentRef.get()) c->OpenPrivacyOptions();
  });

  // Asleep until the boot wakes it: the ads facade with its manager, which
  // starts the ads SDK the boot's ads step waits for.
  const AdsRoot ads = buildAdsRoot();

  // Made last because it needs the consent controller, the Firebase manager, the ads root and the
  // bar, all of which exist by now.
  GameObject* bootObject = GameObject::create("PluginInitController");
  bootObject->setActive(false);
  auto* boot = bootObject->addComponent<game::PluginInitController>();
  boot->consentController = consent;
  boot->firebaseManager = firebase;
  // Only the inactive root is handed over; the ad safety manager lives outside it and does not
  // wait for the boot.
  boot->adsAdapterRoot = ads.root;
  boot->loadingSlider = bar;
  // Switching the object on lets the boot sequence begin, with all its references in place.
  bootObject->setActive(true);
}

void buildLoadingScene(Scene&) {
  camera();
  GameObject* canvas = screenCanvas("Loading Screen");
  Slider* bar = progressBar(canvas, "Loading Slider");
  Text* shown = status(canvas, "Loading");
  const Ref<Text> shownRef(shown);
  // A second listener on the same slider, beside the one that moves the fill. It takes the value
  // as a share of one and rounds to whole percent: 0.426 shows as 43%.
  bar->onValueChanged.addPersistentListener([shownRef](float v) {
    if (Text* t = shownRef.get()) t->setText("Loading " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });

  GameObject* loading = GameObject::create("Loading");
  // Both components share the one slider, and neither may start before it has been set.
  loading->setActive(false);
  loading->addComponent<game::Load_level>()->loading_slider = bar;
  loading->addComponent<game::LoadNextScene>()->slider = bar;
  loading->setActive(true);
}

void buildSplashScene(Scene&) {
  camera();
  GameObject* canvas = screenCanvas("Splash Screen");
  // There is no progress bar on this screen, so the text takes the bar's place.
  status(canvas, "Almost there", false);
  GameObject::create("SplashScreenLoader")->addComponent<game::SplashScreenLoader>();
}

void buildSplashScreenScene(Scene&) {
  camera();
  GameObject* canvas = screenCanvas("Splash Screen");
  status(canvas, "Almost there", false);
  // The scene looks the same as the one from buildSplashScene; only the component that runs it
  // differs.
  GameObject::create("SplashManager")->addComponent<game::SplashManager>();
}

}  // namespace content
