#include "content/ui_gallery/UiGallery.h"

#include <cstdio>
#include <memory>
#include <string>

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

constexpr Color kBackdrop{0.11f, 0.13f, 0.17f, 1};
constexpr Color kPanel{0.17f, 0.20f, 0.26f, 1};
constexpr Color kField{0.95f, 0.95f, 0.96f, 1};
constexpr Color kInk{0.10f, 0.11f, 0.13f, 1};
constexpr Color kAccent{0.20f, 0.48f, 0.90f, 1};
constexpr Color kWarm{0.96f, 0.58f, 0.16f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.72f, 1};

RectTransform* place(GameObject* g, Vector2 pos, Vector2 size) {
  auto* rt = g->getComponent<RectTransform>();
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

Image* panel(const std::string& name, Transform& parent, Vector2 pos, Vector2 size, Color c) {
  GameObject* g = createUiObject(name, &parent);
  place(g, pos, size);
  auto* img = g->addComponent<Image>();
  img->setColor(c);
  return img;
}

Text* label(const std::string& name, Transform& parent, const std::string& text, int size,
            Color c, TextAnchor align, Vector2 pos, Vector2 box, bool bold = false) {
  GameObject* g = createUiObject(name, &parent);
  place(g, pos, box);
  auto* t = g->addComponent<Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setColor(c);
  t->setAlignment(align);
  t->setBold(bold);
  t->setRaycastTarget(false);
  return t;
}

// A label stretched over its parent, inset by the margin.
Text* fillLabel(Transform& parent, const std::string& text, int size, Color c, TextAnchor align,
                float margin = 0, bool bold = false) {
  Text* t = label("Text", parent, text, size, c, align, {0, 0}, {0, 0}, bold);
  auto* rt = t->getComponent<RectTransform>();
  rt->stretchToParent();
  rt->setSizeDelta({-2 * margin, 0});
  return t;
}

void buildButton(Transform& column, float y) {
  Image* bg = panel("Button", column, {0, y}, {260, 48}, kAccent);
  fillLabel(bg->transform(), "Button", 22, Color::white(), TextAnchor::MiddleCenter, 0, true);
  auto* b = bg->gameObject().addComponent<Button>();
  ColorBlock cb;
  cb.highlightedColor = {0.85f, 0.90f, 1.0f, 1};
  cb.pressedColor = {0.6f, 0.65f, 0.75f, 1};
  b->setColors(cb);
  Text* count = label("Clicks", column, "Clicks: 0", 18, kMuted, TextAnchor::MiddleLeft,
                      {200, y}, {120, 30});
  Ref<Text> countRef(count);
  auto clicks = std::make_shared<int>(0);
  b->onClick.addPersistentListener([countRef, clicks] {
    if (Text* t = countRef.get()) t->setText("Clicks: " + std::to_string(++*clicks));
  });
}

void buildToggle(Transform& column, float y) {
  GameObject* g = createUiObject("Toggle", &column);
  place(g, {0, y}, {260, 36});
  Image* box = panel("Background", g->transform(), {-112, 0}, {32, 32}, kField);
  Image* check = panel("Checkmark", box->transform(), {0, 0}, {20, 20}, {0.18f, 0.70f, 0.35f, 1});
  label("Label", g->transform(), "Toggle (on)", 22, Color::white(), TextAnchor::MiddleLeft, {28, 0},
        {200, 36});
  auto* t = g->addComponent<Toggle>();
  t->setTargetGraphic(box);
  t->setGraphic(check);
  t->setIsOnWithoutNotify(true);
  Ref<Text> text(g->transform().find("Label")->gameObject().getComponent<Text>());
  t->onValueChanged.addPersistentListener([text](bool on) {
    if (Text* l = text.get()) l->setText(on ? "Toggle (on)" : "Toggle (off)");
  });
}

void buildSlider(Transform& column, float y) {
  GameObject* g = createUiObject("Slider", &column);
  place(g, {0, y}, {260, 28});
  panel("Background", g->transform(), {0, 0}, {260, 10}, {0.35f, 0.38f, 0.44f, 1});
  GameObject* fillArea = createUiObject("Fill Area", &g->transform());
  place(fillArea, {0, 0}, {260, 10});
  Image* fill = panel("Fill", fillArea->transform(), {0, 0}, {0, 0}, kWarm);
  GameObject* handleArea = createUiObject("Handle Slide Area", &g->transform());
  place(handleArea, {0, 0}, {240, 28});
  Image* handle = panel("Handle", handleArea->transform(), {0, 0}, {20, 28}, Color::white());
  auto* s = g->addComponent<Slider>();
  s->setTargetGraphic(handle);
  s->setFillRect(fill->getComponent<RectTransform>());
  s->setHandleRect(handle->getComponent<RectTransform>());
  s->setValueWithoutNotify(0.65f);
  Text* value = label("Value", column, "Slider: 0.65", 18, kMuted, TextAnchor::MiddleLeft, {200, y},
                      {120, 30});
  Ref<Text> valueRef(value);
  s->onValueChanged.addPersistentListener([valueRef](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Slider: %.2f", static_cast<double>(v));
    if (Text* t = valueRef.get()) t->setText(buf);
  });
}

void buildDropdown(Transform& column, float y) {
  Image* bg = panel("Dropdown", column, {0, y}, {260, 44}, kField);
  Text* caption = fillLabel(bg->transform(), "", 20, kInk, TextAnchor::MiddleLeft, 12);
  label("Arrow", bg->transform(), "v", 20, kInk, TextAnchor::MiddleRight, {-12, 0}, {236, 44}, true);
  auto* d = bg->gameObject().addComponent<Dropdown>();
  d->setCaptionText(caption);
  d->addOptions({"Quality: Low", "Quality: Medium", "Quality: High"});
  d->setValueWithoutNotify(1);
}

void buildInputField(Transform& column, float y) {
  Image* bg = panel("InputField", column, {0, y}, {260, 44}, kField);
  Text* placeholder = fillLabel(bg->transform(), "Player name", 20, kMuted, TextAnchor::MiddleLeft, 12);
  placeholder->gameObject().setName("Placeholder");
  Text* text = fillLabel(bg->transform(), "", 20, kInk, TextAnchor::MiddleLeft, 12);
  auto* f = bg->gameObject().addComponent<InputField>();
  f->setTextComponent(text);
  f->setPlaceholder(placeholder);
  f->setCharacterLimit(16);
  f->setTextWithoutNotify("Racer <One>");
}

void buildEventTrigger(Transform& column, float y) {
  Image* pad = panel("Event Trigger", column, {0, y}, {260, 80}, kPanel);
  Text* text = fillLabel(pad->transform(), "Event trigger: press or drag", 18, Color::white(),
                         TextAnchor::MiddleCenter, 8);
  auto* trigger = pad->gameObject().addComponent<EventTrigger>();
  Ref<Image> padRef(pad);
  Ref<Text> textRef(text);
  auto drags = std::make_shared<int>(0);
  auto add = [&](EventTriggerType type, std::function<void(BaseEventData&)> f) {
    EventTriggerEntry e;
    e.eventID = type;
    e.callback.addPersistentListener(std::move(f));
    trigger->entries().push_back(std::move(e));
  };
  add(EventTriggerType::PointerDown, [padRef](BaseEventData&) {
    if (Image* p = padRef.get()) p->setColor(kAccent);
  });
  add(EventTriggerType::Drag, [textRef, drags](BaseEventData&) {
    if (Text* t = textRef.get()) t->setText("Dragged " + std::to_string(++*drags) + " steps");
  });
  add(EventTriggerType::PointerUp, [padRef](BaseEventData&) {
    if (Image* p = padRef.get()) p->setColor(kPanel);
  });
}

void buildImages(Transform& root) {
  label("Images", root, "Images", 22, Color::white(), TextAnchor::MiddleLeft, {-40, 255}, {300, 30}, true);
  auto checker = Texture2D::procedural(64, 64, [](int x, int y) {
    return ((x / 8 + y / 8) % 2) ? Color{0.93f, 0.93f, 0.95f, 1} : Color{0.25f, 0.55f, 0.95f, 1};
  });
  checker->filterMode = FilterMode::Point;
  Image* simple = panel("Simple Image", root, {-130, 160}, {120, 120}, Color::white());
  simple->setSprite(checker);
  label("Simple Label", root, "Simple", 16, kMuted, TextAnchor::UpperCenter, {-130, 85}, {140, 24});

  Image* radialBack = panel("Radial Back", root, {40, 160}, {120, 120}, {0.25f, 0.28f, 0.34f, 1});
  Image* radial = panel("Radial Fill", radialBack->transform(), {0, 0}, {120, 120}, kWarm);
  radial->setType(ImageType::Filled);
  radial->setFillMethod(FillMethod::Radial360);
  radial->setFillOrigin(0);
  radial->setFillAmount(0.7f);
  label("Radial Label", root, "Radial 360, 0.70", 16, kMuted, TextAnchor::UpperCenter, {40, 85}, {160, 24});

  Image* hBack = panel("Horizontal Back", root, {-45, 40}, {290, 24}, {0.25f, 0.28f, 0.34f, 1});
  Image* h = panel("Horizontal Fill", hBack->transform(), {0, 0}, {290, 24}, kAccent);
  h->setType(ImageType::Filled);
  h->setFillMethod(FillMethod::Horizontal);
  h->setFillAmount(0.6f);
  label("Horizontal Label", root, "Horizontal, 0.60", 16, kMuted, TextAnchor::UpperLeft, {-45, 12}, {290, 24});

  Image* vBack = panel("Vertical Back", root, {-160, -90}, {40, 110}, {0.25f, 0.28f, 0.34f, 1});
  Image* v = panel("Vertical Fill", vBack->transform(), {0, 0}, {40, 110}, {0.18f, 0.70f, 0.35f, 1});
  v->setType(ImageType::Filled);
  v->setFillMethod(FillMethod::Vertical);
  v->setFillAmount(0.4f);
  label("Vertical Label", root, "Vertical, 0.40", 16, kMuted, TextAnchor::MiddleLeft, {-60, -90}, {140, 24});

  label("Paragraph", root,
        "Text is plain: <b>tags</b> show as typed, and long lines wrap between words inside "
        "the label's rectangle.",
        18, Color::white(), TextAnchor::UpperCenter, {-45, -210}, {300, 80});
}

void buildScrollView(Transform& root) {
  label("Scroll Title", root, "Scroll view", 22, Color::white(), TextAnchor::MiddleLeft, {330, 95},
        {280, 30}, true);
  Image* view = panel("Scroll View", root, {330, -80}, {280, 300}, kPanel);
  view->gameObject().addComponent<RectMask>();
  GameObject* content = createUiObject("Content", &view->transform());
  auto* crt = content->getComponent<RectTransform>();
  crt->setAnchors({0, 1}, {1, 1});
  crt->setPivot({0.5f, 1});
  constexpr int kRows = 14;
  crt->setSizeDelta({0, 8 + kRows * 48.0f});
  auto* layout = content->addComponent<VerticalLayoutGroup>();
  layout->padding = {8, 8, 8, 0};
  layout->spacing = 6;
  layout->childControlWidth = true;
  for (int i = 1; i <= kRows; ++i) {
    Image* row = panel("Row " + std::to_string(i), content->transform(), {0, 0}, {0, 42},
                       i % 2 ? Color{0.24f, 0.28f, 0.36f, 1} : Color{0.21f, 0.24f, 0.31f, 1});
    row->gameObject().addComponent<Button>();
    fillLabel(row->transform(), "Result row " + std::to_string(i), 18, Color::white(),
              TextAnchor::MiddleLeft, 12);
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
  Transform& root = canvasObj->transform();

  Image* backdrop = panel("Backdrop", root, {0, 0}, {0, 0}, kBackdrop);
  backdrop->getComponent<RectTransform>()->stretchToParent();
  backdrop->setRaycastTarget(false);

  Text* title = label("Title", root, "UI Gallery", 36, Color::white(), TextAnchor::UpperLeft, {0, 0},
                      {600, 50}, true);
  auto* trt = title->getComponent<RectTransform>();
  trt->setAnchors({0, 1}, {0, 1});
  trt->setPivot({0, 1});
  trt->setAnchoredPosition({32, -24});

  GameObject* column = createUiObject("Widgets", &root);
  place(column, {-420, 0}, {260, 600});
  label("Widgets Title", column->transform(), "Widgets", 22, Color::white(), TextAnchor::MiddleLeft,
        {0, 255}, {260, 30}, true);
  buildButton(column->transform(), 200);
  buildToggle(column->transform(), 135);
  buildSlider(column->transform(), 75);
  buildDropdown(column->transform(), 10);
  buildInputField(column->transform(), -60);
  buildEventTrigger(column->transform(), -160);

  buildImages(root);
  buildScrollView(root);
  buildMiniMap(root);
}

}  // namespace content
