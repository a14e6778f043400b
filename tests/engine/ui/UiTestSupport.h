#pragma once
// A headless engine with an event system and one canvas at the reference
// resolution, and helpers to build rectangles on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

// Records the pointer events that reach its object.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void onPointerDown(PointerEventData& e) override { log.push_back("down " + std::to_string(e.pointerId)); }
  void onPointerUp(PointerEventData& e) override { log.push_back("up " + std::to_string(e.pointerId)); }
  void onPointerClick(PointerEventData& e) override { log.push_back("click " + std::to_string(e.pointerId)); }
  std::vector<std::string> log;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    events = GameObject::create("EventSystem")->addComponent<EventSystem>();
    canvasObject = createUiObject("Canvas", nullptr);
    canvas = canvasObject->addComponent<Canvas>();
  }

  // A centred rectangle with an image at a canvas position (from the centre).
  GameObject* box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  bool raycast = true) {
    GameObject* g = createUiObject(name, parent ? parent : canvasObject);
    auto* rt = g->getComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    g->addComponent<Image>()->setRaycastTarget(raycast);
    return g;
  }
  // The screen point at the centre of an object's rectangle.
  static Vector2 centreOf(GameObject* g) {
    auto c = g->getComponent<RectTransform>()->worldCorners();
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  }
  void click(Vector2 p, int id = -1) {
    events->pointerDown(id, p);
    events->pointerUp(id, p);
  }

  Engine eng;
  LogCapture logs;
  EventSystem* events = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
