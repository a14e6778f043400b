/*
 * Fills a scene with sample widgets, image modes, a scroll list and a minimap, laid out by hand in
 * canvas units. buildUiGallery sets up the UI module, camera, event system and canvas, then hands
 * a parent object to one helper for each part. The helpers set starting states without raising
 * change events and attach listeners. Those listeners stay behind after the helper returns, so
 * they reach their widgets through Ref handles and keep their counters on the heap.
 */
#include "content/ui_gallery/UiGallery.h"

#include <cstdio>
#include <memory>
#include <string>

#include "content/widgets/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/minimap/MapEntity.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/PlayerMarker.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"

namespace content {

namespace {

using namespace engine;
using namespace widgets;

constexpr Color kBackdrop{0.11f, 0.13f, 0.17f, 1};
constexpr Color kPanel{0.17f, 0.20f, 0.26f, 1};
constexpr Color kField{0.95f, 0.95f, 0.96f, 1};
constexpr Color kInk{0.10f, 0.11f, 0.13f, 1};
constexpr Color kAccent{0.20f, 0.48f, 0.90f, 1};
constexpr Color kWarm{0.96f, 0.58f, 0.16f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.72f, 1};

// A panel of the colour at pos, sized size, from the parent's middle.
Image* box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color c) {
  return panel(uiObject(name, parent, kCentre, pos, size), c);
}

// Inside this function the name box is the label's size and hides the helper above; pos counts
// from the parent's middle as it does there.
Text* text(const std::string& name, GameObject* parent, const std::string& shown, int size, Color c, TextAnchor align,
           Vector2 pos, Vector2 box, bool bold = false) {
  return label(uiObject(name, parent, kCentre, pos, box), shown, {.size = size, .colour = c, .align = align, .bold = bold});
}

// A caption over its parent, inset by the margin on either side.
Text* insetCaption(GameObject* parent, const std::string& shown, int size, Color c, TextAnchor align, float margin = 0,
                   bool bold = false) {
  Text* t = caption(parent, shown, {.size = size, .colour = c, .align = align, .bold = bold});
  // The caption is stretched over its parent, so the size delta is added to the parent's size: a
  // margin of 12 in a field 260 wide gives -24, a caption 236 wide with 12 free on both sides.
  t->getComponent<RectTransform>()->setSizeDelta({-2 * margin, 0});
  return t;
}

void buildButton(GameObject* column, float y) {
  GameObject* g = uiObject("Button", column, kCentre, {0, y}, {260, 48});
  auto* b = button(g, kAccent, "Button", {.size = 22, .bold = true});
  ColorBlock cb;
  cb.highlightedColor = {0.85f, 0.90f, 1.0f, 1};
  cb.pressedColor = {0.6f, 0.65f, 0.75f, 1};
  b->setColors(cb);
  Text* count = text("Clicks", column, "Clicks: 0", 18, kMuted, TextAnchor::MiddleLeft, {200, y}, {120, 30});
  Ref<Text> countRef(count);
  // The lambda's captures are constant, so the count sits behind a shared pointer, which also lets
  // copies of the listener share one number.
  auto clicks = std::make_shared<int>(0);
  b->onClick.addPersistentListener([countRef, clicks] {
    if (Text* t = countRef.get()) t->setText("Clicks: " + std::to_string(++*clicks));
  });
}

void buildToggle(GameObject* column, float y) {
  GameObject* g = uiObject("Toggle", column, kCentre, {0, y}, {260, 36});
  Image* background = box("Background", g, {-112, 0}, {32, 32}, kField);
  Image* check = box("Checkmark", &background->gameObject(), {0, 0}, {20, 20}, {0.18f, 0.70f, 0.35f, 1});
  Text* shown = text("Label", g, "Toggle (on)", 22, Color::white(), TextAnchor::MiddleLeft, {28, 0}, {200, 36});
  auto* t = g->addComponent<Toggle>();
  t->setTargetGraphic(background);
  t->setGraphic(check);
  // No event is raised, so the label's first text has to agree with this state by hand.
  t->setIsOnWithoutNotify(true);
  Ref<Text> textRef(shown);
  t->onValueChanged.addPersistentListener([textRef](bool on) {
    if (Text* l = textRef.get()) l->setText(on ? "Toggle (on)" : "Toggle (off)");
  });
}

void buildSlider(GameObject* column, float y) {
  GameObject* g = uiObject("Slider", column, kCentre, {0, y}, {260, 28});
  box("Background", g, {0, 0}, {260, 10}, {0.35f, 0.38f, 0.44f, 1});
  GameObject* fillArea = uiObject("Fill Area", g, kCentre, {0, 0}, {260, 10});
  Image* fill = box("Fill", fillArea, {0, 0}, {0, 0}, kWarm);
  // The slide area is 20 narrower than the track, one handle's width. The handle's middle can
  // travel from -120 to 120, and its edges then stop at -130 and 130, flush with the track.
  GameObject* handleArea = uiObject("Handle Slide Area", g, kCentre, {0, 0}, {240, 28});
  Image* handle = box("Handle", handleArea, {0, 0}, {20, 28}, Color::white());
  auto* s = g->addComponent<Slider>();
  s->setTargetGraphic(handle);
  s->setFillRect(fill->getComponent<RectTransform>());
  s->setHandleRect(handle->getComponent<RectTransform>());
  s->setValueWithoutNotify(0.65f);
  Text* value = text("Value", column, "Slider: 0.65", 18, kMuted, TextAnchor::MiddleLeft, {200, y}, {120, 30});
  Ref<Text> valueRef(value);
  s->onValueChanged.addPersistentListener([valueRef](float v) {
    char buf[32];
    // snprintf cuts the text to the buffer, so a long number can be shortened but can't overrun
    // it.
    std::snprintf(buf, sizeof buf, "Slider: %.2f", static_cast<double>(v));
    if (Text* t = valueRef.get()) t->setText(buf);
  });
}

void buildDropdown(GameObject* column, float y) {
  GameObject* g = uiObject("Dropdown", column, kCentre, {0, y}, {260, 44});
  panel(g, kField);
  Text* shown = insetCaption(g, "", 20, kInk, TextAnchor::MiddleLeft, 12);
  text("Arrow", g, "v", 20, kInk, TextAnchor::MiddleRight, {-12, 0}, {236, 44}, true);
  auto* d = g->addComponent<Dropdown>();
  d->setCaptionText(shown);
  d->addOptions({"Quality: Low", "Quality: Medium", "Quality: High"});
  // The index counts from 0, so 1 picks Quality: Medium; the options have to be in place before it
  // is set.
  d->setValueWithoutNotify(1);
}

void buildInputField(GameObject* column, float y) {
  GameObject* g = uiObject("InputField", column, kCentre, {0, y}, {260, 44});
  panel(g, kField);
  Text* placeholder = insetCaption(g, "Player name", 20, kMuted, TextAnchor::MiddleLeft, 12);
  placeholder->gameObject().setName("Placeholder");
  Text* typed = insetCaption(g, "", 20, kInk, TextAnchor::MiddleLeft, 12);
  auto* f = g->addComponent<InputField>();
  f->setTextComponent(typed);
  f->setPlaceholder(placeholder);
  f->setCharacterLimit(16);
  f->setTextWithoutNotify("Racer <One>");
}

void buildEventTrigger(GameObject* column, float y) {
  Image* pad = box("Event Trigger", column, {0, y}, {260, 80}, kPanel);
  Text* shown = insetCaption(&pad->gameObject(), "Event trigger: press or drag", 18, Color::white(),
                             TextAnchor::MiddleCenter, 8);
  auto* trigger = pad->gameObject().addComponent<EventTrigger>();
  Ref<Image> padRef(pad);
  Ref<Text> textRef(shown);
  auto drags = std::make_shared<int>(0);
  // Wraps a handler in an entry and appends it to the trigger. It captures by reference and so
  // must not outlive this function, while the handlers it stores carry their own captures by
  // value.
  auto add = [&](EventTriggerType type, std::function<void(BaseEventData&)> f) {
    EventTriggerEntry e;
    e.eventID = type;
    e.callback.addPersistentListener(std::move(f));
    trigger->entries().push_back(std::move(e));
  };
  add(EventTriggerType::PointerDown, [padRef](BaseEventData&) {
    if (Image* p = padRef.get()) p->setColor(kAccent);
  });
  // Counts drag events, not distance, and the total carries on from one drag to the next.
  add(EventTriggerType::Drag, [textRef, drags](BaseEventData&) {
    if (Text* t = textRef.get()) t->setText("Dragged " + std::to_string(++*drags) + " steps");
  });
  add(EventTriggerType::PointerUp, [padRef](BaseEventData&) {
    if (Image* p = padRef.get()) p->setColor(kPanel);
  });
}

void buildImages(GameObject* root) {
  text("Images", root, "Images", 22, Color::white(), TextAnchor::MiddleLeft, {-40, 255}, {300, 30}, true);
  auto checker = Texture2D::procedural(64, 64, [](int x, int y) {
    // Squares of 8 pixels: at (0, 0) the sum is 0, which gives blue, and at (8, 0) it is 1, which
    // gives near white.
    return ((x / 8 + y / 8) % 2) ? Color{0.93f, 0.93f, 0.95f, 1} : Color{0.25f, 0.55f, 0.95f, 1};
  });
  checker->filterMode = FilterMode::Point;
  Image* simple = box("Simple Image", root, {-130, 160}, {120, 120}, Color::white());
  simple->setSprite(checker);
  text("Simple Label", root, "Simple", 16, kMuted, TextAnchor::UpperCenter, {-130, 85}, {140, 24});

  Image* radialBack = box("Radial Back", root, {40, 160}, {120, 120}, {0.25f, 0.28f, 0.34f, 1});
  // The fill is a child of an equally large backing, so the part it leaves out shows the darker
  // colour: 0.7 of a turn is 252 degrees, and the backing shows in the other 108. The two bars
  // below are built the same way.
  Image* radial = box("Radial Fill", &radialBack->gameObject(), {0, 0}, {120, 120}, kWarm);
  radial->setType(ImageType::Filled);
  radial->setFillMethod(FillMethod::Radial360);
  radial->setFillOrigin(0);
  radial->setFillAmount(0.7f);
  text("Radial Label", root, "Radial 360, 0.70", 16, kMuted, TextAnchor::UpperCenter, {40, 85}, {160, 24});

  Image* hBack = box("Horizontal Back", root, {-45, 40}, {290, 24}, {0.25f, 0.28f, 0.34f, 1});
  Image* h = box("Horizontal Fill", &hBack->gameObject(), {0, 0}, {290, 24}, kAccent);
  h->setType(ImageType::Filled);
  h->setFillMethod(FillMethod::Horizontal);
  h->setFillAmount(0.6f);
  text("Horizontal Label", root, "Horizontal, 0.60", 16, kMuted, TextAnchor::UpperLeft, {-45, 12}, {290, 24});

  Image* vBack = box("Vertical Back", root, {-160, -90}, {40, 110}, {0.25f, 0.28f, 0.34f, 1});
  Image* v = box("Vertical Fill", &vBack->gameObject(), {0, 0}, {40, 110}, {0.18f, 0.70f, 0.35f, 1});
  v->setType(ImageType::Filled);
  v->setFillMethod(FillMethod::Vertical);
  v->setFillAmount(0.4f);
  text("Vertical Label", root, "Vertical, 0.40", 16, kMuted, TextAnchor::MiddleLeft, {-60, -90}, {140, 24});

  text("Paragraph", root,
       "Text is plain: <b>tags</b> show as typed, and long lines wrap between words inside "
       "the label's rectangle.",
       18, Color::white(), TextAnchor::UpperCenter, {-45, -210}, {300, 80});
}

void buildScrollView(GameObject* root) {
  text("Scroll Title", root, "Scroll view", 22, Color::white(), TextAnchor::MiddleLeft, {330, 95}, {280, 30}, true);
  Image* view = box("Scroll View", root, {330, -80}, {280, 300}, kPanel);
  // The content is 680 high in a view of 300; the mask cuts off the rows outside.
  view->gameObject().addComponent<RectMask>();
  GameObject* content = createUiObject("Content", &view->transform());
  auto* crt = content->getComponent<RectTransform>();
  // Anchored along the top edge with its pivot there, the content takes the view's width and grows
  // downwards from the top.
  crt->setAnchors({0, 1}, {1, 1});
  crt->setPivot({0.5f, 1});
  constexpr int kRows = 14;
  // A row is 42 high plus 6 of spacing, 48 together, so 14 rows and the 8 at the top make 680.
  // Nothing works this out from the layout: change the row height, spacing or padding and this sum
  // must follow.
  crt->setSizeDelta({0, 8 + kRows * 48.0f});
  auto* layout = content->addComponent<VerticalLayoutGroup>();
  layout->padding = {8, 8, 8, 0};
  layout->spacing = 6;
  // Rows are created with width 0, so the layout has to give them theirs.
  layout->childControlWidth = true;
  for (int i = 1; i <= kRows; ++i) {
    Image* row = box("Row " + std::to_string(i), content, {0, 0}, {0, 42},
                     i % 2 ? Color{0.24f, 0.28f, 0.36f, 1} : Color{0.21f, 0.24f, 0.31f, 1});
    row->gameObject().addComponent<Button>();
    insetCaption(&row->gameObject(), "Result row " + std::to_string(i), 18, Color::white(), TextAnchor::MiddleLeft, 12);
  }
  auto* s = view->gameObject().addComponent<ScrollRect>();
  s->setContent(crt);
  s->setHorizontal(false);
}

void buildMiniMap(Transform& root) {
  MiniMap* map = MiniMap::create(root, 200);
  map->setShowLabels(true);
  map->setViewSize(300);
  GameObject* player = GameObject::create("Player");
  player->transform().setEulerAngles({0, 30, 0});
  player->addComponent<PlayerMarker>()->setColor({0, 1, 1, 1});
  map->setTarget(&player->transform());
  struct Rival {
    const char* name;
    Vector3 pos;
    float heading;
    bool edge;
  };
  // With the player at the origin and a view size of 300, the first two rivals are about 83 and 97
  // units away. The third, over 900 away, lies far outside the view and is the one with edge set,
  // so its marker is held at the map's border.
  for (const Rival& r : {Rival{"Rival 1", {45, 0, 70}, 120, false}, Rival{"Rival 2", {-90, 0, -35}, 250, false},
                         Rival{"Far rival", {900, 0, 150}, 80, true}}) {
    GameObject* car = GameObject::create(r.name);
    car->transform().setPosition(r.pos);
    car->transform().setEulerAngles({0, r.heading, 0});
    auto* e = car->addComponent<MapEntity>();
    e->setLabel(r.name);
    e->setColor(Color::red());
    e->setSize(10);
    e->setOffScreenSize(8);
    e->setRotateWithTarget(true);
    e->setClampToEdge(r.edge);
    e->setInteractable(false);
  }
}

}  // namespace

// Without a current engine the UI module isn't installed, but the objects are built all the same.
// The install comes before the first UI object is made.
void buildUiGallery(Scene&) {
  // The gallery brings the UI module along so it shows in any program.
  if (Engine* e = Engine::current()) installUi(*e);

  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  auto* camera = cam->addComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = kBackdrop;

  GameObject::create("EventSystem")->addComponent<EventSystem>();
  GameObject* canvasObj = createUiObject("Canvas", nullptr);
  canvasObj->addComponent<Canvas>();
  GameObject* root = canvasObj;

  // Made before the other children of the canvas so that they draw over it.
  image(cover("Backdrop", root), kBackdrop);

  Text* title = text("Title", root, "UI Gallery", 36, Color::white(), TextAnchor::UpperLeft, {0, 0}, {600, 50}, true);
  auto* trt = title->getComponent<RectTransform>();
  // text placed the title from the middle; moving anchors and pivot to the top left corner makes
  // the position an offset from that corner, 32 to the right and 24 down, whatever the canvas
  // size.
  trt->setAnchors({0, 1}, {0, 1});
  trt->setPivot({0, 1});
  trt->setAnchoredPosition({32, -24});

  GameObject* column = uiObject("Widgets", root, kCentre, {-420, 0}, {260, 600});
  text("Widgets Title", column, "Widgets", 22, Color::white(), TextAnchor::MiddleLeft, {0, 255}, {260, 30}, true);
  // The second argument is the height of the row above the column's middle, so a widget that grows
  // taller needs its neighbours moved by hand.
  buildButton(column, 200);
  buildToggle(column, 135);
  buildSlider(column, 75);
  buildDropdown(column, 10);
  buildInputField(column, -60);
  buildEventTrigger(column, -160);

  buildImages(root);
  buildScrollView(root);
  buildMiniMap(root->transform());
}

}  // namespace content
