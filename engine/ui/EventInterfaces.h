#pragma once
// Handler interfaces of the event system. Any component may implement any of
// them; the event system finds them with dynamic_cast, on the object hit and
// then up its parents, and calls every enabled component of the first object
// that handles the event.
//
//   class Knob : public engine::Component, public engine::IDragHandler {
//     void onDrag(engine::PointerEventData& e) override;
//   };

namespace engine {

class BaseEventData;
class PointerEventData;

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void onPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void onPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void onPointerDown(PointerEventData& eventData) = 0;
};
// Goes to the object that got the press, wherever the pointer is released.
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void onPointerUp(PointerEventData& eventData) = 0;
};
// Press and release on the same object, without a drag taking over.
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void onPointerClick(PointerEventData& eventData) = 0;
};
// At the press, on the object that would get drag events.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void onInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void onBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void onDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void onEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void onDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void onScroll(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void onSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void onDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine
