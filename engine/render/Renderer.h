#pragma once
// Base of everything drawn from a mesh: its materials (shared, or this
// renderer's own copies once read through material()/materials()), the
// enabled flag (the component's), shadow flags and the world bounds.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;

enum class ShadowCastingMode { Off, On };

class Renderer : public Component {
 public:
  ~Renderer() override;

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  // The first material, or null.
  std::shared_ptr<Material> sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> m);

  // This renderer's own copies: the first read copies every shared material,
  // so later changes touch this renderer only.
  std::shared_ptr<Material> material();
  const std::vector<std::shared_ptr<Material>>& materials();
  void setMaterial(std::shared_ptr<Material> m);
  void setMaterials(std::vector<std::shared_ptr<Material>> m);

  // World-space box of what is drawn.
  Bounds bounds() const;
  // Box in the object's own space.
  virtual Bounds localBounds() const = 0;
  // Drawn by some camera in the last frame.
  bool isVisible() const { return visible_; }

  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  void copyRendererTo(Renderer& r) const;

 private:
  friend class RenderModule;
  void makeOwn();
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownMaterials_ = false;
  bool visible_ = false;
};

}  // namespace engine
