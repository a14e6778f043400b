/*
 * Builds the consent dialog as a tree: a root canvas, a full-screen shade, and on the shade a
 * shadow and the dialog box with its texts and two buttons. Both forms share the layout and differ
 * in the root's name and the wording. A button press passes the choice to the service's
 * chooseOnForm; the code here does not take the dialog down, and build hands its root to the
 * caller.
 */
#include "engine/services/detail/ConsentFormPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"

namespace engine::services_detail {

namespace {

const Color kShade{0.0f, 0.0f, 0.0f, 0.7f};
const Color kDialog{0.96f, 0.96f, 0.97f, 1.0f};
const Color kShadow{0.0f, 0.0f, 0.0f, 0.45f};
const Color kInk{0.12f, 0.13f, 0.16f, 1.0f};
const Color kAccept{0.16f, 0.42f, 0.86f, 1.0f};
const Color kRefuse{0.86f, 0.88f, 0.92f, 1.0f};

// Both anchors sit at the parent's centre, so `position` is an offset from there (y up) and `size`
// is the full size, whatever the parent measures.
GameObject* place(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
  GameObject* g = createUiObject(name, parent);
  auto& rect = *g->getComponent<RectTransform>();
  rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return g;
}

Text* label(GameObject* parent, const char* name, const std::string& text, int size, Vector2 position, Vector2 box,
            bool bold, const Color& colour) {
  auto* t = place(name, parent, position, box)->addComponent<Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setBold(bold);
  t->setAlignment(TextAnchor::MiddleCenter);
  t->setColor(colour);
  // Lets a press on the text reach the graphic behind it; otherwise a button's caption would take
  // the button's presses.
  t->setRaycastTarget(false);
  return t;
}

// White with rounded corners, made at half the size it is shown, so its
// corners stay round and its edges sharp; `soft` widens the edge (for a
// shadow). Sizes in texture pixels.
std::shared_ptr<Texture2D> rounded(int width, int height, float radius, float soft = 1) {
  return Texture2D::procedural(width, height, [=](int x, int y) {
    const float hx = width * 0.5f, hy = height * 0.5f;
    // Distance of the pixel's centre from the middle of the texture; the shape is symmetric, so
    // one quadrant describes all four.
    const float u = std::fabs(static_cast<float>(x) + 0.5f - hx), v = std::fabs(static_cast<float>(y) + 0.5f - hy);
    const float qx = std::max(u - (hx - radius), 0.0f), qy = std::max(v - (hy - radius), 0.0f);
    // Signed distance to the rounded outline, negative inside. For 160 x 42 with radius 10, pixel
    // (0, 0) has u 79.5 and v 20.5, so qx and qy are both 9.5 and d is about 3.4: transparent.
    // Pixel (80, 0), in the middle of an edge, has qx 0 and qy 9.5, so d is -0.5: opaque when
    // `soft` is 1.
    const float d = std::sqrt(qx * qx + qy * qy) + std::min(std::max(u - hx, v - hy) + radius, 0.0f) - radius;
    // Alpha is one half on the outline and ramps over `soft` pixels across it. With 6, it is full
    // from 3 pixels inside.
    return Color(1, 1, 1, std::clamp(0.5f - d / soft, 0.0f, 1.0f));
  });
}

struct Wording {
  const char* heading;
  const char* body;
};

Wording wordingOf(ConsentService::Form form) {
  if (form == ConsentService::Form::PrivacyOptions)
    return {"Privacy options",
            "Choose whether this game and its partners may use data from this device to show you ads and to "
            "measure them. Your choice is kept until you change it here."};
  return {"Your privacy",
          "This game and its partners would like to use data from this device to show you ads and to measure "
          "them. You can change your choice at any time in the privacy options."};
}

}  // namespace

GameObject* ConsentFormPanel::build(ConsentService& service, ConsentService::Form form) {
  if (Engine* engine = Engine::current()) installUi(*engine);
  GameObject* root = createUiObject(form == ConsentService::Form::Consent ? "Consent Form" : "Privacy Options Form",
                                    static_cast<GameObject*>(nullptr));
  root->addComponent<Canvas>()->setSortingOrder(kSortingOrder);
  dontDestroyOnLoad(root);
  // Without one the buttons could not be pressed.
  if (!EventSystem::current()) root->addComponent<EventSystem>();

  GameObject* shade = createUiObject("Shade", root);
  shade->getComponent<RectTransform>()->stretchToParent();
  shade->addComponent<Image>()->setColor(kShade);  // takes every press meant for the game

  // Made before the dialog, because later siblings draw on top. It is 40 units larger each way and
  // shifted right and down, so it shows 14 units on the left, 26 on the right, 10 above and 30
  // below.
  auto* shadow = place("Shadow", shade, {6, -10}, {840, 480})->addComponent<Image>();
  shadow->setColor(kShadow);
  // A quarter of the shown size here, not half, so the corners and the soft edge come out four
  // times as large as the numbers given.
  shadow->setSprite(rounded(210, 120, 14, 6));
  shadow->setRaycastTarget(false);
  GameObject* dialog = place("Dialog", shade, {0, 0}, {800, 440});
  auto* box = dialog->addComponent<Image>();
  box->setColor(kDialog);
  box->setSprite(rounded(400, 220, 14));

  const Wording words = wordingOf(form);
  label(dialog, "Heading", words.heading, 44, {0, 150}, {720, 64}, true, kInk);
  label(dialog, "Body", words.body, 26, {0, 40}, {700, 150}, false, kInk)->setWrap(true);

  ConsentService* target = &service;
  // One white texture serves both buttons; each Image tints it with its own colour.
  const std::shared_ptr<Texture2D> buttonShape = rounded(160, 42, 10);
  // Captures by reference, which holds because it is called only inside build.
  const auto choice = [&](const char* name, const char* text, Vector2 position, const Color& colour,
                          const Color& ink, bool consent) {
    GameObject* g = place(name, dialog, position, {320, 84});
    auto* graphic = g->addComponent<Image>();
    graphic->setColor(colour);
    graphic->setSprite(buttonShape);
    auto* b = g->addComponent<Button>();
    b->setTargetGraphic(graphic);
    Text* caption = label(g, "Label", text, 30, {0, 0}, {320, 84}, true, ink);
    caption->rectTransform().stretchToParent();
    // This listener outlives build, so it copies the pointer and the flag instead of referring to
    // locals.
    b->onClick.addPersistentListener([target, consent] { target->chooseOnForm(consent); });
  };
  // The buttons are 320 wide and centred at -175 and 175, which leaves a gap of 30 between them.
  choice("Decline Button", "Do not consent", {-175, -140}, kRefuse, kInk, false);
  choice("Consent Button", "Consent", {175, -140}, kAccept, Color(1, 1, 1, 1), true);
  return root;
}

}  // namespace engine::services_detail
