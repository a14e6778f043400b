#include "content/cars/detail/BlobShadow.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "game/settings/ShadowProjector_Settings.h"

namespace content::detail {
namespace {

// Above the road, so it never fights the asphalt for depth, and still above
// it when the player lowers the body by the suspension slider's 6 cm.
constexpr float kLift = 0.07f;

// Dark at the middle, fading smoothly to nothing at the rim of the ellipse
// the quad's scale makes of it.
std::shared_ptr<engine::Texture2D> fadeTexture() {
  static const std::shared_ptr<engine::Texture2D> tex = [] {
    constexpr int kSize = 64;
    auto t = engine::Texture2D::procedural(kSize, kSize, [](int x, int y) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Flat-topped: most of the footprint is dark, the edge is soft.
      const float s = std::min(1.0f, a * 2.2f);
      return engine::Color(1, 1, 1, s * s * (3.0f - 2.0f * s));
    });
    t->setName("blob_shadow");
    t->wrapMode = engine::TextureWrapMode::Clamp;
    return t;
  }();
  return tex;
}

std::shared_ptr<engine::Material> shadowMaterial() {
  static const std::shared_ptr<engine::Material> m = [] {
    auto mat = engine::Material::create("Blob Shadow");
    mat->shading = engine::MaterialShading::Unlit;
    mat->blend = engine::BlendMode::AlphaBlend;
    mat->setColor({0.02f, 0.02f, 0.03f, 0.6f});
    mat->setMainTexture(fadeTexture());
    return mat;
  }();
  return m;
}

}  // namespace

engine::GameObject* addBlobShadow(engine::GameObject& parent, float width, float length,
                                  const engine::Vector3& ground) {
  static const std::shared_ptr<engine::Mesh> quad = engine::Primitives::plane(1.0f, 1.0f);
  engine::GameObject* g = engine::GameObject::create(kBlobShadowName);
  g->transform().setParent(&parent.transform(), false);
  g->transform().setLocalPosition(ground + engine::Vector3(0, kLift, 0));
  g->transform().setLocalScale({width, 1.0f, length});
  g->addComponent<engine::MeshFilter>()->setSharedMesh(quad);
  auto* r = g->addComponent<engine::MeshRenderer>();
  r->setSharedMaterial(shadowMaterial());
  r->shadowCastingMode = engine::ShadowCastingMode::Off;
  r->receiveShadows = false;
  g->addComponent<game::ShadowProjector_Settings>();
  return g;
}

}  // namespace content::detail
