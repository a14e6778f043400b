#pragma once
// A choice from a list of options. A click opens the list over the canvas;
// choosing an entry sets the value and closes it (a click outside closes it
// too). setValue clamps to the entries and raises onValueChanged only when
// the value changes; setValueWithoutNotify never raises it; both refresh the
// caption.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;
class Text;
class Texture2D;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Texture2D> image;  // optional
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Dropdown();

  const std::vector<DropdownOption>& options() const { return options_; }
  // Replaces the options; the value is clamped to them without an event.
  void setOptions(std::vector<DropdownOption> options);
  void addOptions(const std::vector<std::string>& texts);
  // Removes every option; the value becomes 0 without an event.
  void clearOptions();

  int value() const { return value_; }
  void setValue(int v);
  void setValueWithoutNotify(int v);
  // Shows the chosen option's text in the caption.
  void refreshShownValue();

  UiEvent<int> onValueChanged;

  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* t);

  // The open list.
  void show();
  void hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  GameObject* listObject() const { return list_.get(); }

  void onPointerClick(PointerEventData& e) override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class DropdownItem;
  void set(int v, bool notify);
  int clampValue(int v) const;
  void choose(int index);

  std::vector<DropdownOption> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
