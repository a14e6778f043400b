#pragma once
// Post-processing: a volume carries a profile of effect settings, each with
// an active switch. The first enabled global volume applies to every camera:
// depth of field and motion blur run as passes after the scene is drawn;
// screen-space reflections are kept as settings only.

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class VolumeComponent {
 public:
  virtual ~VolumeComponent() = default;
  bool active = true;
};

class MotionBlur final : public VolumeComponent {
 public:
  float intensity = 0.5f;  // 0..1, share of the frame's camera motion smeared
  float clamp = 0.05f;     // longest smear, as a share of the screen width
};

class DepthOfField final : public VolumeComponent {
 public:
  float gaussianStart = 10.0f;     // metres: blur starts
  float gaussianEnd = 30.0f;       // metres: full blur
  float gaussianMaxRadius = 1.0f;  // 0.5..1.5, blur size at full blur
};

class ScreenSpaceReflections final : public VolumeComponent {
 public:
  float intensity = 1.0f;
};

class VolumeProfile {
 public:
  // Adds an effect (or returns the one the profile has).
  template <class T>
  T* add() {
    static_assert(std::is_base_of_v<VolumeComponent, T>);
    if (T* t = tryGet<T>()) return t;
    auto c = std::make_unique<T>();
    T* raw = c.get();
    components_.push_back(std::move(c));
    return raw;
  }
  template <class T>
  T* tryGet() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  bool tryGet(T*& out) const {
    out = tryGet<T>();
    return out != nullptr;
  }
  template <class T>
  bool has() const {
    return tryGet<T>() != nullptr;
  }
  template <class T>
  void remove() {
    std::erase_if(components_, [](auto& c) { return dynamic_cast<T*>(c.get()) != nullptr; });
  }
  const std::vector<std::unique_ptr<VolumeComponent>>& components() const { return components_; }

 private:
  std::vector<std::unique_ptr<VolumeComponent>> components_;
};

class PostProcessVolume final : public Component {
 public:
  ~PostProcessVolume() override;

  // The first enabled global volume, or null.
  static PostProcessVolume* active();

  bool isGlobal = true;
  float weight = 1.0f;  // 0 switches the volume's effects off
  std::shared_ptr<VolumeProfile> profile = std::make_shared<VolumeProfile>();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
};

}  // namespace engine
