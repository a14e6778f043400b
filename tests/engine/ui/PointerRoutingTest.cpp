// Which object a pointer reaches: the top-most raycast target, across
// canvases by sorting order and by drawing order within one; the release
// goes to what got the press; hidden presses are released; pointers are
// independent of each other.

#include <string>
#include <vector>

#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "UiTestSupport.h"

using namespace engine;
using uitest::Recorder;

namespace {

// Shared helpers for placing boxes and reading what they receive. Pointer id -1 is the mouse, and
// ids from 0 up are fingers.
class PointerRoutingTest : public uitest::UiTest {
 protected:
  // The recorder logs each pointer event as a word and the pointer id, such as "down -1", so tests
  // can compare whole sequences.
  Recorder* recorder(GameObject* g) { return g->addComponent<Recorder>(); }
  // Screen point for a canvas position (the canvas centre is the origin).
  static Vector2 at(float x, float y) { return {640 + x, 360 + y}; }
};

}  // namespace

TEST_F(PointerRoutingTest, TopMostTargetGetsThePress) {
  // Back canvas: "low" under "high" (a later sibling), "ghost" on top but not
  // a raycast target. Front canvas (higher sorting order): "front".
  GameObject* low = box("low", nullptr, {0, 0}, {400, 400});
  // Covers x from 0 to 200, inside the span of "low" from -200 to 200, so (100, 0) hits both and
  // (-100, 0) hits just "low".
  GameObject* high = box("high", nullptr, {100, 0}, {200, 200});
  // The last argument turns off raycasting. This box comes after "high" and covers it entirely, so
  // it would take the press if it were considered.
  box("ghost", nullptr, {0, 0}, {400, 400}, false);
  // Also lies within "low". A press on its text must climb the parent chain to this box, not fall
  // through to the box drawn behind it.
  GameObject* labelled = box("labelled", nullptr, {-150, 150}, {80, 80});
  GameObject* label = createUiObject("label", labelled);
  label->addComponent<Text>()->setText("child text without handlers");

  GameObject* frontCanvasObj = createUiObject("FrontCanvas", nullptr);
  frontCanvasObj->addComponent<Canvas>()->setSortingOrder(5);
  GameObject* front = box("front", frontCanvasObj, {-100, -100}, {100, 100});

  struct Case {
    Vector2 point;
    const char* expected;  // empty: nobody
  };
  const Case cases[] = {
      {at(100, 0), "high"},       // over both: the later sibling
      {at(-100, 0), "low"},       // only the lower one
      {at(-100, -100), "front"},  // another canvas with a higher order
      {at(-150, 150), "labelled"},  // the text bubbles up to its parent
      {at(500, 300), ""},         // nothing there
  };
  Recorder* recs[] = {recorder(low), recorder(high), recorder(front), recorder(labelled)};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Logs are cleared for each case so that the name found below comes from this press alone.
    for (Recorder* r : recs) r->log.clear();
    events->pointerDown(-1, c.point);
    std::string got;
    for (Recorder* r : recs)
      if (!r->log.empty()) got = r->gameObject().name();
    EXPECT_EQ(got, c.expected);
    events->pointerUp(-1, c.point);
  }
  // A front canvas with a lower order than the back one goes behind it.
  frontCanvasObj->getComponent<Canvas>()->setSortingOrder(-1);
  // Placed at the same point as "front" but on the back canvas, so it gets the press just when the
  // new order has taken effect.
  GameObject* cover = box("cover", nullptr, {-100, -100}, {50, 50});
  Recorder* coverRec = recorder(cover);
  events->pointerDown(-1, at(-100, -100));
  EXPECT_EQ(coverRec->log, (std::vector<std::string>{"down -1"}));
}

TEST_F(PointerRoutingTest, ReleaseGoesToThePressedObject) {
  GameObject* a = box("a", nullptr, {-200, 0}, {100, 100});
  GameObject* b = box("b", nullptr, {200, 0}, {100, 100});
  Recorder* ra = recorder(a);
  Recorder* rb = recorder(b);
  struct Case {
    Vector2 release;
    std::vector<std::string> onA;
  };
  // The press is on a in each case, so a gets the release wherever it happens. A click needs the
  // release to be over the pressed object as well.
  const Case cases[] = {
      {at(-200, 0), {"down -1", "up -1", "click -1"}},  // released where pressed: a click
      {at(200, 0), {"down -1", "up -1"}},               // released over b: no click anywhere
      {at(0, 300), {"down -1", "up -1"}},               // released over nothing
  };
  for (const auto& c : cases) {
    ra->log.clear();
    rb->log.clear();
    events->pointerDown(-1, at(-200, 0));
    events->pointerMove(-1, c.release);
    events->pointerUp(-1, c.release);
    EXPECT_EQ(ra->log, c.onA);
    // b sees nothing even when the pointer lifts over it, since it had no press of its own.
    EXPECT_TRUE(rb->log.empty());
  }
}

TEST_F(PointerRoutingTest, HiddenWhilePressedGetsAReleaseOnce) {
  struct Case {
    const char* name;
    int hide;  // 0 deactivate the parent, 1 deactivate the object, 2 disable the canvas
  };
  for (const Case& c : {Case{"parent hidden", 0}, Case{"object hidden", 1}, Case{"canvas off", 2}}) {
    SCOPED_TRACE(c.name);
    // The panel is not a raycast target, so the press can only concern the button inside it.
    GameObject* panel = box("panel", nullptr, {0, 0}, {600, 400}, false);
    GameObject* nitro = box("nitro", panel, {0, 0}, {100, 100});
    nitro->addComponent<Button>();
    // The listeners below capture these counters by reference, so the panel that holds them is
    // destroyed at the end of each pass, before the counters go out of scope.
    int downs = 0, ups = 0;
    auto* trigger = nitro->addComponent<EventTrigger>();
    EventTriggerEntry down, up;
    down.eventID = EventTriggerType::PointerDown;
    down.callback.addListener([&](BaseEventData&) { ++downs; });
    up.eventID = EventTriggerType::PointerUp;
    up.callback.addListener([&](BaseEventData&) { ++ups; });
    trigger->entries().push_back(down);
    trigger->entries().push_back(up);

    events->pointerDown(0, at(0, 0));
    EXPECT_EQ(downs, 1);
    if (c.hide == 0) panel->setActive(false);
    if (c.hide == 1) nitro->setActive(false);
    if (c.hide == 2) canvas->setEnabled(false);
    // The release is expected by the end of one engine step after the hiding, without any pointer
    // event from outside.
    eng.step();
    EXPECT_EQ(ups, 1);
    events->pointerUp(0, at(0, 0));  // the finger lifts later: nothing more
    EXPECT_EQ(ups, 1);
    // The canvas is shared by all three cases; left disabled, it would keep later presses from
    // reaching anything.
    canvas->setEnabled(true);
    destroyImmediate(panel);
  }
}

TEST_F(PointerRoutingTest, TwoPointersAtOnce) {
  GameObject* a = box("a", nullptr, {-200, 0}, {100, 100});
  GameObject* b = box("b", nullptr, {200, 0}, {100, 100});
  Recorder* ra = recorder(a);
  Recorder* rb = recorder(b);
  // Each pointer id keeps its own pressed object: finger 1 can press, lift and click on b while
  // finger 0 still holds a.
  events->pointerDown(0, at(-200, 0));
  events->pointerDown(1, at(200, 0));
  events->pointerUp(1, at(200, 0));
  EXPECT_EQ(ra->log, (std::vector<std::string>{"down 0"}));
  EXPECT_EQ(rb->log, (std::vector<std::string>{"down 1", "up 1", "click 1"}));
  // Finger 0 wanders over b and lifts there: its release still goes to a.
  events->pointerMove(0, at(200, 0));
  events->pointerUp(0, at(200, 0));
  EXPECT_EQ(ra->log, (std::vector<std::string>{"down 0", "up 0"}));
  EXPECT_EQ(rb->log.size(), 3u);
}

TEST_F(PointerRoutingTest, DragGoesToTheDragHandlerAndTakesTheClickAway) {
  // Records the drag callbacks with the horizontal movement cut to whole pixels. It sits on the
  // parent while the press lands on the child, so the drag has to find its handler further up.
  struct Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    void onBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void onDrag(PointerEventData& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void onEndDrag(PointerEventData&) override { log.push_back("end"); }
    std::vector<std::string> log;
  };
  GameObject* area = box("area", nullptr, {0, 0}, {400, 400});
  auto* dragger = area->addComponent<Dragger>();
  GameObject* inner = box("inner", area, {0, 0}, {100, 100});
  Recorder* r = recorder(inner);
  events->pointerDown(-1, at(0, 0));
  events->pointerMove(-1, at(4, 0));   // under the threshold
  events->pointerMove(-1, at(30, 0));  // past it: the drag starts and the press is released
  events->pointerUp(-1, at(30, 0));
  // The move to 4 leaves no entry. The drag then reports the movement since the last move, 30 - 4
  // = 26, not the 30 covered since the press.
  EXPECT_EQ(dragger->log, (std::vector<std::string>{"begin", "drag 26", "end"}));
  // The child gets its release when the drag begins; lifting the pointer afterwards over the same
  // object adds neither a second release nor a click.
  EXPECT_EQ(r->log, (std::vector<std::string>{"down -1", "up -1"}));
}

TEST_F(PointerRoutingTest, SelectionFollowsPresses) {
  GameObject* tObj = box("Toggle_Tilt", nullptr, {-200, 0}, {60, 60});
  auto* toggle = tObj->addComponent<Toggle>();
  std::string selectedInHandler;
  // Reads the selection while the change is being reported, which fixes the order: the toggle must
  // be selected before its listeners run.
  toggle->onValueChanged.addListener([&](bool) {
    GameObject* s = EventSystem::current()->currentSelectedGameObject();
    selectedInHandler = s ? s->name() : "none";
  });
  click(at(-200, 0));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(selectedInHandler, "Toggle_Tilt");
  click(at(300, 300));  // empty space deselects
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  // The toggle is on and nothing is selected at this point, so either effect of the next click
  // would show.
  toggle->setInteractable(false);
  click(at(-200, 0));
  EXPECT_TRUE(toggle->isOn());  // not interactable: no change, no selection
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(PointerRoutingTest, ButtonColoursAndInteractable) {
  GameObject* g = box("button", nullptr, {0, 0}, {200, 80});
  auto* image = g->getComponent<Image>();
  auto* b = g->addComponent<Button>();
  ColorBlock cb;
  cb.normalColor = {1, 1, 1, 1};
  cb.highlightedColor = {0.2f, 0.2f, 0.2f, 0.9f};
  cb.pressedColor = {0.05f, 0.05f, 0.05f, 0.95f};
  cb.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  b->setColors(cb);
  int clicks = 0;
  b->onClick.addListener([&] { ++clicks; });
  // Setting the colours tints the image at once, as do the state changes below; no engine step is
  // run between an event and its check.
  EXPECT_EQ(image->tint(), cb.normalColor);
  events->pointerMove(-1, at(0, 0));  // the mouse hovers
  EXPECT_EQ(b->currentState(), SelectionState::Highlighted);
  EXPECT_EQ(image->tint(), cb.highlightedColor);
  events->pointerDown(-1, at(0, 0));
  EXPECT_EQ(image->tint(), cb.pressedColor);
  events->pointerUp(-1, at(0, 0));
  EXPECT_EQ(clicks, 1);
  b->setInteractable(false);
  // The mouse still hovers over the button, so the disabled colour must take precedence over the
  // highlighted one.
  EXPECT_EQ(image->tint(), cb.disabledColor);
  click(at(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, EventTriggerListIsMadeWhenMissing) {
  GameObject* wheel = box("wheel", nullptr, {0, 0}, {200, 200});
  auto* t = wheel->addComponent<EventTrigger>();
  // Reading through triggers() creates nothing and returns null until a list exists; entries()
  // makes the list on first use, so code that adds entries must go through it.
  EXPECT_EQ(t->triggers(), nullptr);
  std::vector<std::string> seen;
  for (auto type : {EventTriggerType::PointerDown, EventTriggerType::Drag, EventTriggerType::PointerUp}) {
    EventTriggerEntry e;
    e.eventID = type;
    // The type is captured by value because the loop variable changes with each pass, while the
    // list of results outlives the listeners' use of it and is shared by reference.
    e.callback.addListener([&seen, type](BaseEventData& d) {
      // The cast holds because the three event types registered here are all delivered with
      // pointer data.
      auto& p = static_cast<PointerEventData&>(d);
      seen.push_back(std::to_string(static_cast<int>(type)) + "@" + std::to_string(static_cast<int>(p.position.x)));
    });
    t->entries().push_back(std::move(e));
  }
  ASSERT_NE(t->triggers(), nullptr);
  EXPECT_EQ(t->triggers()->size(), 3u);
  events->pointerDown(0, at(0, 0));
  events->pointerMove(0, at(50, 0));
  events->pointerUp(0, at(50, 0));
  const std::string d = std::to_string(static_cast<int>(EventTriggerType::PointerDown));
  const std::string g = std::to_string(static_cast<int>(EventTriggerType::Drag));
  const std::string u = std::to_string(static_cast<int>(EventTriggerType::PointerUp));
  // The press is at x = 640 and the move and release at 640 + 50 = 690. The move is long enough to
  // count as a drag, which must be reported before the release.
  EXPECT_EQ(seen, (std::vector<std::string>{d + "@640", g + "@690", u + "@690"}));
}

TEST_F(PointerRoutingTest, EngineInputFeedsTheEventSystem) {
  installInput(eng);
  GameObject* g = box("button", nullptr, {0, 0}, {200, 80});
  int clicks = 0;
  g->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
  // Press and release are injected in separate engine steps, so the event system gets to process
  // the press before the release arrives.
  InputInjector::pointerDown(0, at(0, 0));
  eng.step();
  InputInjector::pointerUp(0, at(0, 0));
  eng.step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, ThrowingHandlerIsLogged) {
  struct Bad : public Component, public IPointerDownHandler {
    void onPointerDown(PointerEventData&) override { throw std::runtime_error("bad handler"); }
  };
  GameObject* g = box("bad", nullptr, {0, 0}, {100, 100});
  g->addComponent<Bad>();
  // Added after the throwing handler on the same object. Its "down -1" entry shows that the
  // exception is caught around the single handler, so the remaining ones still run.
  Recorder* r = recorder(g);
  events->pointerDown(-1, at(0, 0));
  EXPECT_EQ(logs.count(LogLevel::Exception, "bad handler"), 1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"down -1"}));
}
