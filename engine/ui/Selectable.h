#pragma once
// Base of the interactive widgets: the interactable flag, a colour block that
// tints the target graphic by state, and selection by the event system (a
// press on an interactable widget selects its object).

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // pointer over it
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};  // not interactable
  bool operator==(const ColorBlock&) const = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Interactable and active.
  bool isInteractable() const;

  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors);
  // The graphic the colour block tints (the object's own graphic by default).
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void setTargetGraphic(Graphic* g);

  SelectionState currentState() const;
  bool isPressed() const { return pressed_; }
  bool isHighlighted() const { return hovered_; }
  // Makes this the event system's selected object.
  void select();

  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;
  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onSelect(BaseEventData& e) override;
  void onDeselect(BaseEventData& e) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  Selectable() = default;
  // Re-tints the target graphic for the current state.
  void applyState();

 private:
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
};

}  // namespace engine
