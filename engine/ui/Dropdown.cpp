/*
 * Keeps a chosen index into a list of options and shows that option's text in a caption. show()
 * builds two objects under the canvas, a full-size blocker and the list with a button per option;
 * their listeners call back into hide() and choose(). The list's handle doubles as the open flag,
 * and hide() tears both objects down together.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Color kListColor{0.97f, 0.97f, 0.97f, 1.0f};
constexpr Color kChosenColor{0.78f, 0.86f, 1.0f, 1.0f};
constexpr Color kItemTextColor{0.12f, 0.12f, 0.12f, 1.0f};

// Clearing the handle makes isExpanded() false at once, whenever the object itself goes. Null
// handles and objects already being destroyed pass through, so repeated calls do nothing.
void hideAndDestroy(Ref<GameObject>& r) {
  if (GameObject* g = r.get(); g && !g->destroying()) {
    g->setActive(false);
    destroy(g);
  }
  r.reset();
}

}  // namespace

Dropdown::Dropdown() {
  setName("Dropdown");
  onValueChanged.setContext(this);
}

// The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <= high.
// With 3 options, 7 becomes 2 and -4 becomes 0.
int Dropdown::clampValue(int v) const {
  return std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
}

void Dropdown::set(int v, bool notify) {
  v = clampValue(v);
  // Compared after clamping: with 3 options and value 2, setValue(9) changes nothing and raises no
  // event.
  if (v == value_) return;
  value_ = v;
  refreshShownValue();
  if (notify) onValueChanged.invoke(value_);
}

void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::setValueWithoutNotify(int v) { set(v, false); }

void Dropdown::setOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  value_ = clampValue(value_);
  refreshShownValue();
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  // Matters when the list was empty: value 0 now names a real option, so the caption gets its
  // text.
  refreshShownValue();
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
  refreshShownValue();
}

void Dropdown::setCaptionText(Text* t) {
  captionText_ = t;
  refreshShownValue();
}

void Dropdown::refreshShownValue() {
  Text* caption = captionText_.get();
  if (!caption) return;
  const bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
  caption->setText(valid ? options_[static_cast<std::size_t>(value_)].text : std::string());
}

void Dropdown::onPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isInteractable()) return;
  show();
}

void Dropdown::choose(int index) {
  // Value listeners run while the list is still open. Picking the current entry again raises no
  // event and just closes the list.
  setValue(index);
  hide();
}

void Dropdown::show() {
  if (isExpanded() || !isActiveAndEnabled() || options_.empty()) return;
  auto* own = getComponent<RectTransform>();
  Canvas* canvas = own ? own->canvas() : nullptr;
  if (!canvas) {
    log::warning("A dropdown needs a canvas above it to open its list", this);
    return;
  }
  RectTransform& root = canvas->rectTransform();
  Transform& rootT = root.transform();

  // The blocker takes every click outside the list and closes it.
  GameObject* blocker = createUiObject("Blocker", &rootT);
  blocker->getComponent<RectTransform>()->stretchToParent();
  blocker->addComponent<Image>()->setColor(Color::clear());
  // The listeners hold a Ref rather than this, since the dropdown may be gone when a click
  // arrives.
  Ref<Dropdown> self(this);
  blocker->addComponent<Button>()->onClick.addListener([self] {
    if (Dropdown* d = self.get()) d->hide();
  });
  blocker_ = blocker;

  // The dropdown's corners in the canvas's space.
  auto corners = own->worldCorners();
  Vector3 ll = rootT.inverseTransformPoint(corners[0]);
  Vector3 ul = rootT.inverseTransformPoint(corners[1]);
  Vector3 lr = rootT.inverseTransformPoint(corners[3]);
  const float width = lr.x - ll.x;
  const float rowHeight = std::max(ul.y - ll.y, 20.0f);
  const float height = rowHeight * static_cast<float>(options_.size());
  const Rect canvasRect = root.rect();

  GameObject* list = createUiObject("Dropdown List", &rootT);
  auto* lrt = list->getComponent<RectTransform>();
  // Opens downward if the list fits, else upward from the dropdown's top edge. With ll.y = -150
  // and a canvas bottom of -300, five rows of 30 just fit; six would end at -330, so the list goes
  // above.
  const bool below = ll.y - height >= canvasRect.yMin();
  lrt->setPivot(below ? Vector2{0, 1} : Vector2{0, 0});
  lrt->setAnchoredPosition(below ? Vector2{ll.x, ll.y} : Vector2{ul.x, ul.y});
  lrt->setSizeDelta({width, height});
  list->addComponent<Image>()->setColor(kListColor);
  list_ = list;

  int fontSize = captionText_ ? captionText_->fontSize() : 16;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = createUiObject("Item " + std::to_string(i) + ": " + options_[i].text,
                                      &list->transform());
    auto* irt = item->getComponent<RectTransform>();
    irt->setAnchors({0, 1}, {1, 1});
    irt->setPivot({0.5f, 1});
    irt->setSizeDelta({0, rowHeight});
    // At a row height of 30, row 2 starts 60 below the list's top.
    irt->setAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
    auto* bg = item->addComponent<Image>();
    bg->setColor(static_cast<int>(i) == value_ ? kChosenColor : kListColor);
    auto* b = item->addComponent<Button>();
    b->setTargetGraphic(bg);
    const int index = static_cast<int>(i);
    b->onClick.addListener([self, index] {
      if (Dropdown* d = self.get()) d->choose(index);
    });
    GameObject* label = createUiObject("Item Label", &item->transform());
    auto* lrect = label->getComponent<RectTransform>();
    lrect->stretchToParent();
    lrect->setSizeDelta({-20, 0});
    auto* t = label->addComponent<Text>();
    t->setText(options_[i].text);
    t->setFontSize(fontSize);
    t->setColor(kItemTextColor);
    t->setAlignment(TextAnchor::MiddleLeft);
    t->setRaycastTarget(false);
  }
}

void Dropdown::hide() {
  hideAndDestroy(list_);
  hideAndDestroy(blocker_);
}

// The list hangs under the canvas, not under the dropdown, so it has to be closed explicitly here.
void Dropdown::onDisable() {
  Selectable::onDisable();
  hide();
}

void Dropdown::onDestroy() { hide(); }

}  // namespace engine
