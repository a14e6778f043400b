/*
 * Creates one object with a volume and adds three effects to that volume's profile. The caller
 * chooses the focus distances; blur strength and blur radius are fixed here, and the reflections
 * keep their default values.
 */
#include "content/device_tiers/PostEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/PostProcessVolume.h"

namespace content {

engine::GameObject* addPostEffects(float focusStart, float focusEnd) {
  engine::GameObject* g = engine::GameObject::create(kPostEffectsName);
  auto* volume = g->addComponent<engine::PostProcessVolume>();
  volume->isGlobal = true;
  auto* blur = volume->profile->add<engine::MotionBlur>();
  blur->intensity = 0.35f;  // a hint of speed, never a smear of the road ahead
  auto* focus = volume->profile->add<engine::DepthOfField>();
  focus->gaussianStart = focusStart;
  focus->gaussianEnd = focusEnd;
  focus->gaussianMaxRadius = 0.8f;
  volume->profile->add<engine::ScreenSpaceReflections>();
  return g;
}

}  // namespace content
