#pragma once
// The garage's customisation panels. They find the loaders on the displayed
// car (the object tagged "Player" and its active descendants) and call them.
// Spoilers, roofs and rims are priced: a locked item opens the unlock panel,
// and a confirmed purchase fits it. Neon, items, paint and height are free.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/garage/CarPartLoaders.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The shape the three priced panels share: slot i shows item first + i.
template <class Loader>
class PricedPartPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> prices;  // price label per slot
  PartList locks;                                 // shown while the slot's item is locked
  PartList names;                                 // shown while it is unlocked
  engine::Ref<engine::GameObject> unlockScreen;

  void onEnable() override { Refresh(nullptr); }

  void UnlockPanelAppear(int id);
  void CancelUnlockPanel();
  void ConfirmUnlock();

 protected:
  virtual std::string_view Category() const = 0;
  virtual int FirstDisplayed() const = 0;
  virtual int& Pending() = 0;
  virtual void Fit(Loader& loader, int id) = 0;

  // The loader on the car tagged "Player", or null.
  Loader* FindLoader() const;
  void Select(int id);
  void Refresh(Loader* loader);
};

class Car_Spoiler : public PricedPartPanel<Spoiler_Loader> {
 public:
  int firstDisplayedSpoilerID = 0;
  int pendingSpoilerID = -1;

  void Select_Spoiler(int id) { Select(id); }
  void RefreshSpoilerUI(Spoiler_Loader* loader = nullptr) { Refresh(loader); }
  Spoiler_Loader* GetSpoilerLoader() const { return FindLoader(); }
  using PricedPartPanel::UnlockPanelAppear;
  // Shows the panel again for the item still pending.
  void UnlockPanelAppear();

 protected:
  std::string_view Category() const override;
  int FirstDisplayed() const override { return firstDisplayedSpoilerID; }
  int& Pending() override { return pendingSpoilerID; }
  void Fit(Spoiler_Loader& loader, int id) override { loader.Select_Spoiler(id); }
};

class Car_Roof : public PricedPartPanel<Roof_Loader> {
 public:
  int firstDisplayedRoofID = 1;
  int pendingRoofID = -1;

  void Select_Roof(int id) { Select(id); }
  void RefreshRoofUI(Roof_Loader* loader = nullptr) { Refresh(loader); }
  Roof_Loader* GetRoofLoader() const { return FindLoader(); }

 protected:
  std::string_view Category() const override;
  int FirstDisplayed() const override { return firstDisplayedRoofID; }
  int& Pending() override { return pendingRoofID; }
  void Fit(Roof_Loader& loader, int id) override { loader.Select_Roof(id); }
};

class Car_Ring : public PricedPartPanel<Ring_Loader> {
 public:
  int firstDisplayedRingID = 1;
  int pendingRingID = -1;

  void Select_Ring(int id) { Select(id); }
  void RefreshRingUI(Ring_Loader* loader = nullptr) { Refresh(loader); }
  Ring_Loader* GetRingLoader() const { return FindLoader(); }

 protected:
  std::string_view Category() const override;
  int FirstDisplayed() const override { return firstDisplayedRingID; }
  int& Pending() override { return pendingRingID; }
  void Fit(Ring_Loader& loader, int id) override { loader.Select_Ring(id); }
};

class Car_Neon : public engine::Component {
 public:
  void Select_Neon(int id);
};

class Custume_Item : public engine::Component {
 public:
  void Select_Item(int id);
};

// Prefers the detailed visual's paint, else the car's own colour component.
class Select_CarColor : public engine::Component {
 public:
  void Select_Color(int colorID);
};

class Car_Suspension : public engine::Component {
 public:
  engine::Ref<engine::Slider> suspensionDistance;

  void start() override;
  // The slider shows the saved height of the scene's first active suspension loader.
  void Update_Slider();
  // The slider's value to that loader.
  void Set_Suspension();

 private:
  engine::Sequence updateAtEndOfFrame();
};

}  // namespace game
