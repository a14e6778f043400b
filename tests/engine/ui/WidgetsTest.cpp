// Widgets driven through the event system, and the draw data they make.

#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "UiTestSupport.h"
#include "tests/support/FastTyping.h"

using namespace engine;

namespace {

class WidgetsTest : public uitest::UiTest {
 protected:
  static Vector2 at(float x, float y) { return {640 + x, 360 + y}; }

  // A 300 x 200 view over content 300 x 1000 tall, anchored at the top.
  ScrollRect* makeScrollView() {
    GameObject* view = box("Scroll View", nullptr, {0, 0}, {300, 200});
    view->addComponent<RectMask>();
    GameObject* content = createUiObject("Content", view);
    auto* crt = content->getComponent<RectTransform>();
    crt->setAnchors({0, 1}, {1, 1});
    crt->setPivot({0.5f, 1});
    crt->setSizeDelta({0, 1000});
    for (int i = 0; i < 10; ++i) {
      GameObject* rowObj = box("Row " + std::to_string(i), content, {0, 0}, {280, 90});
      auto* r = rowObj->getComponent<RectTransform>();
      r->setAnchors({0.5f, 1}, {0.5f, 1});
      r->setPivot({0.5f, 1});
      r->setAnchoredPosition({0, -100.0f * static_cast<float>(i)});
      rowObj->addComponent<Button>();
    }
    auto* s = view->addComponent<ScrollRect>();
    s->setContent(crt);
    s->setHorizontal(false);
    return s;
  }
};

}  // namespace

TEST_F(WidgetsTest, ScrollViewPositions) {
  ScrollRect* s = makeScrollView();
  EXPECT_NEAR(s->verticalNormalizedPosition(), 1.0f, 1e-4f);
  struct Case {
    float set, contentTopY;  // content's top edge in screen pixels
  };
  // The view spans 260..460; 800 units are hidden.
  for (Case c : {Case{0.0f, 460 + 800}, Case{0.5f, 460 + 400}, Case{1.0f, 460}, Case{1.5f, 460}}) {
    s->setVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(s->content()->worldCorners()[1].y, c.contentTopY, 0.01f);
    EXPECT_NEAR(s->verticalNormalizedPosition(), math::clamp01(c.set), 1e-4f);
  }
}

TEST_F(WidgetsTest, ScrollViewDragWheelInertiaAndStop) {
  ScrollRect* s = makeScrollView();
  std::vector<std::string> clicks;
  for (Transform* row : s->content()->transform().children())
    row->gameObject().getComponent<Button>()->onClick.addListener(
        [&clicks, row] { clicks.push_back(row->gameObject().name()); });
  // A tap on a row clicks it.
  click(at(0, 60));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row 0"}));
  // A drag upward scrolls and clicks nothing.
  events->pointerDown(0, at(0, -60));
  for (int i = 1; i <= 10; ++i) {
    events->pointerMove(0, at(0, -60.0f + 12.0f * static_cast<float>(i)));
    eng.step();
  }
  events->pointerUp(0, at(0, 60));
  EXPECT_EQ(clicks.size(), 1u);
  // The content follows the pointer from where the drag began (past the threshold).
  EXPECT_NEAR(s->content()->worldCorners()[1].y, 460 + 108, 0.01f);
  // Inertia carries it on, and stopMovement ends it.
  EXPECT_GT(s->velocity().y, 0.0f);
  eng.step();
  const float moved = s->content()->worldCorners()[1].y;
  EXPECT_GT(moved, 568.0f);
  s->stopMovement();
  eng.step();
  EXPECT_EQ(s->velocity(), Vector2{});
  EXPECT_FLOAT_EQ(s->content()->worldCorners()[1].y, moved);
  // The wheel: one step away from the user brings the top closer.
  events->scroll(at(0, 0), {0, 1});
  EXPECT_NEAR(s->content()->worldCorners()[1].y, moved - s->scrollSensitivity(), 0.01f);
  // Content clipped by the mask takes no pointers.
  events->pointerDown(-1, at(0, 150));
  EXPECT_FALSE(events->pointerData(-1)->pointerCurrentRaycast.isValid());
  events->pointerUp(-1, at(0, 150));
}

TEST_F(WidgetsTest, SliderFollowsThePointer) {
  GameObject* g = box("Slider", nullptr, {0, 0}, {400, 30});
  auto* s = g->addComponent<Slider>();
  GameObject* fillArea = createUiObject("Fill Area", g);
  fillArea->getComponent<RectTransform>()->stretchToParent();
  GameObject* fill = box("Fill", fillArea, {0, 0}, {0, 0});
  s->setFillRect(fill->getComponent<RectTransform>());
  s->setMaxValue(100);
  std::vector<float> seen;
  s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
  events->pointerDown(-1, at(-100, 0));  // a quarter of the way
  EXPECT_NEAR(s->value(), 25, 1e-3f);
  events->pointerMove(-1, at(100, 0));   // dragging starts at once
  EXPECT_NEAR(s->value(), 75, 1e-3f);
  events->pointerMove(-1, at(900, 0));   // beyond the end
  events->pointerUp(-1, at(900, 0));
  EXPECT_FLOAT_EQ(s->value(), 100);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NEAR(fill->getComponent<RectTransform>()->worldCorners()[2].x, 840, 1e-3f);
}

TEST_F(WidgetsTest, DropdownOpensAndChooses) {
  GameObject* g = box("Dropdown", nullptr, {0, 100}, {200, 40});
  auto* caption = createUiObject("Label", g)->addComponent<Text>();
  auto* d = g->addComponent<Dropdown>();
  d->setCaptionText(caption);
  d->addOptions({"Arrows", "Joystick", "Tilt"});
  std::vector<int> seen;
  d->onValueChanged.addListener([&](int v) { seen.push_back(v); });
  click(at(0, 100));
  ASSERT_TRUE(d->isExpanded());
  // Rows of the dropdown's height go down from its lower edge (y 80 from centre).
  click(at(0, 80 - 40 * 2 - 20));
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  EXPECT_EQ(caption->text(), "Tilt");
  EXPECT_FALSE(d->isExpanded());
  // A click outside the open list closes it without a change.
  click(at(0, 100));
  ASSERT_TRUE(d->isExpanded());
  click(at(500, -300));
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WidgetsTest, InputFieldTyping) {
  GameObject* g = box("Name", nullptr, {0, 0}, {300, 50});
  auto* label = createUiObject("Text", g)->addComponent<Text>();
  auto* placeholder = createUiObject("Placeholder", g)->addComponent<Text>();
  auto* f = g->addComponent<InputField>();
  f->setTextComponent(label);
  f->setPlaceholder(placeholder);
  f->setCharacterLimit(8);
  std::vector<std::string> changes, ends;
  f->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  EXPECT_TRUE(placeholder->enabled());
  events->typeText("ignored");  // not focused yet
  EXPECT_EQ(f->text(), "");
  click(at(0, 0));
  ASSERT_TRUE(f->isFocused());
  EXPECT_EQ(events->focusedInputField(), f);
  events->typeText("Racer One!");
  EXPECT_EQ(f->text(), "Racer On");
  events->pressKey(KeyCode::Backspace);
  EXPECT_EQ(f->text(), "Racer O");
  EXPECT_EQ(label->text(), "Racer O|");
  events->pressKey(KeyCode::Return);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(label->text(), "Racer O");
  EXPECT_EQ(changes, (std::vector<std::string>{"Racer On", "Racer O"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Racer O"}));
  // Pressing elsewhere also ends an edit.
  click(at(0, 0));
  click(at(400, 300));
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, FastTypingReachesTheFieldInOrderByCodePoint) {
  installInput(eng);
  auto* f = box("Name", nullptr, {0, 0}, {300, 50})->addComponent<InputField>();
  struct Case {
    const char* script;
    int limit;
    const char* text;
  };
  const Case cases[] = {
      {"zyx", 0, "zyx"},
      {"Bob", 0, "Bob"},
      {"Zoë Núñez", 0, "Zoë Núñez"},
      {"Zoë Núñez", 6, "Zoë Nú"},     // the limit counts code points
      {"Núñez\b\b\bz", 0, "Núz"},  // a Backspace takes one code point
  };
  for (const Case& c : cases) {
    f->setText("");
    f->setCharacterLimit(c.limit);
    click(at(0, 0));
    ASSERT_TRUE(f->isFocused());
    EXPECT_TRUE(Input::textInputActive()) << "focus asks the platform for text";
    typing_test::typeFast(eng, c.script);
    EXPECT_EQ(f->text(), c.text) << c.script;
    events->pressKey(KeyCode::Return);
    EXPECT_FALSE(Input::textInputActive());
  }
}

TEST_F(WidgetsTest, TextDrawsEveryCharacterOrTheReplacementMark) {
  UiModule* ui = installUi(eng);
  auto* t = createUiObject("label", canvasObject)->addComponent<Text>();
  t->getComponent<RectTransform>()->setSizeDelta({600, 60});
  // Where in the atlas each glyph quad the label draws comes from.
  auto glyphs = [&](const std::string& s) {
    t->setText(s);
    eng.step();
    std::vector<std::pair<float, float>> uvs;
    const ImDrawList* list = ui->drawData()->CmdLists[0];
    for (int i = 0; i < list->VtxBuffer.Size; i += 4)
      uvs.emplace_back(list->VtxBuffer[i].uv.x, list->VtxBuffer[i].uv.y);
    return uvs;
  };
  const auto mark = glyphs("\uFFFD");
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(glyphs("Zoë Núñez").size(), 8u) << "every letter draws; the space draws nothing";
  // Latin-1, Latin Extended-A, -B and Additional, punctuation, currency.
  for (const char* baked : {"ë", "ñ", "ú", "ł", "ő", "ș", "ế", "—", "€"}) {
    const auto g = glyphs(baked);
    ASSERT_EQ(g.size(), 1u) << baked;
    EXPECT_NE(g, mark) << baked;
  }
  // Not baked: drawn as the mark, never left out.
  for (const char* missing : {"車", "😀"}) EXPECT_EQ(glyphs(missing), mark) << missing;
}

TEST_F(WidgetsTest, DrawDataFollowsCanvasesAndVisibility) {
  UiModule* ui = installUi(eng);
  GameObject* back = box("back", nullptr, {0, 0}, {100, 100});
  auto* t = createUiObject("label", back)->addComponent<Text>();
  t->setText("Garage");
  GameObject* topObj = createUiObject("Top", nullptr);
  topObj->addComponent<Canvas>()->setSortingOrder(3);
  box("top", topObj, {0, 0}, {50, 50})->getComponent<Image>()->setColor(Color::red());
  eng.step();
  const ImDrawData* d = ui->drawData();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->CmdListsCount, 2);
  EXPECT_FLOAT_EQ(d->DisplaySize.x, 1280);
  EXPECT_EQ(ui->lastFrame().graphics, 3);
  // The later list is the higher canvas: one red quad.
  const ImDrawList* top = d->CmdLists[1];
  ASSERT_EQ(top->VtxBuffer.Size, 6);
  EXPECT_EQ(top->VtxBuffer[0].col, IM_COL32(255, 0, 0, 255));
  EXPECT_FLOAT_EQ(top->VtxBuffer[0].pos.x, 615);  // lower-left, y down from the top
  EXPECT_FLOAT_EQ(top->VtxBuffer[0].pos.y, 385);
  // Text adds glyph quads to the first list.
  EXPECT_GT(d->CmdLists[0]->VtxBuffer.Size, 6 + 4 * 5);
  topObj->getComponent<Canvas>()->setEnabled(false);
  back->setActive(false);
  eng.step();
  EXPECT_EQ(ui->drawData()->CmdListsCount, 0);
}

TEST_F(WidgetsTest, CanvasesOfOneSortingOrderDrawInSceneOrderAsTheHierarchyChanges) {
  GameObject* second = createUiObject("Second", nullptr);
  second->addComponent<Canvas>();
  GameObject* kept = createUiObject("Kept", nullptr);
  kept->addComponent<Canvas>();
  dontDestroyOnLoad(kept);
  GameObject* inner = createUiObject("Inner", nullptr);
  inner->addComponent<Canvas>();
  inner->transform().setParent(&second->transform(), false);  // part of Second now
  auto roots = [] {
    std::vector<std::string> names;
    for (Canvas* c : Canvas::activeRootCanvases()) names.push_back(c->gameObject().name());
    return names;
  };
  // The active scene's roots in order, then the objects kept across loads.
  EXPECT_EQ(roots(), (std::vector<std::string>{"Canvas", "Second", "Kept"}));
  second->transform().setAsFirstSibling();
  EXPECT_EQ(roots(), (std::vector<std::string>{"Second", "Canvas", "Kept"}));
  inner->transform().setParent(nullptr, false);
  second->setActive(false);
  EXPECT_EQ(roots(), (std::vector<std::string>{"Canvas", "Inner", "Kept"}));
  destroyImmediate(kept);
  EXPECT_EQ(roots(), (std::vector<std::string>{"Canvas", "Inner"}));
}
