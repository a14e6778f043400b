#pragma once
// A consent form on screen: a dialog over everything, kept across scene
// loads, that asks the user to give or refuse consent. Main thread.

#include "engine/services/ConsentService.h"

namespace engine {

class GameObject;

namespace services_detail {

class ConsentFormPanel {
 public:
  // Above the test ads, as the real forms come over everything.
  static constexpr int kSortingOrder = 30100;

  static GameObject* build(ConsentService& service, ConsentService::Form form);
};

}  // namespace services_detail
}  // namespace engine
