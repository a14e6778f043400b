/*
 * Keeps renderers in the render world's list while they are enabled, and manages shared versus own
 * materials and meshes. The setShared functions drop ownership; material(), materials() and
 * MeshFilter::mesh() clone on first read and then set a flag so later reads return the same copy.
 * MeshRenderer takes its mesh from the MeshFilter on the same object and feeds that mesh's box
 * into bounds().
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/RenderWorld.h"

namespace engine {

// Disabling, destroying and destruction each remove the renderer, so removal has to accept one
// that has already left the list.
Renderer::~Renderer() { render_detail::world().renderers.remove(this); }

void Renderer::onEnable() { render_detail::world().renderers.add(this); }
void Renderer::onDisable() {
  render_detail::world().renderers.remove(this);
  visible_ = false;
}
void Renderer::onDestroy() { render_detail::world().renderers.remove(this); }

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownMaterials_ = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_.front() = std::move(m);
  ownMaterials_ = false;
}

// Clones slot by slot: null slots stay null, and one material used in two slots becomes two
// separate copies. A material named Road becomes "Road (Instance)".
void Renderer::makeOwn() {
  if (ownMaterials_) return;
  for (auto& m : materials_)
    if (m) m = m->clone(m->name() + " (Instance)");
  ownMaterials_ = true;
}

std::shared_ptr<Material> Renderer::material() {
  makeOwn();
  return sharedMaterial();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  makeOwn();
  return materials_;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.push_back(std::move(m));
  else materials_.front() = std::move(m);
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  ownMaterials_ = true;
}

Bounds Renderer::bounds() const { return localBounds().transformed(transform().localToWorldMatrix()); }

void Renderer::copyRendererTo(Renderer& r) const {
  r.materials_ = materials_;
  r.ownMaterials_ = false;  // the clone shares until it reads its own
  r.shadowCastingMode = shadowCastingMode;
  r.receiveShadows = receiveShadows;
}

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  own_ = false;
}

// The flag is set even when there is no mesh; setSharedMesh clears it again, so a mesh shared
// later is still cloned on its first read.
std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !own_) mesh_ = mesh_->clone(mesh_->name() + " Instance");
  own_ = true;
  return mesh_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> m) {
  mesh_ = std::move(m);
  own_ = true;
}

std::unique_ptr<Component> MeshFilter::clone() const {
  auto c = std::make_unique<MeshFilter>();
  c->mesh_ = mesh_;  // a clone shares the mesh until it reads its own
  c->own_ = false;
  return c;
}

// Looks the filter up on every call and reads the shared mesh, so drawing never triggers a clone.
// The raw pointer carries no ownership.
Mesh* MeshRenderer::drawnMesh() const {
  auto* f = gameObject().getComponent<MeshFilter>();
  return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  Mesh* m = drawnMesh();
  return m ? m->bounds() : Bounds{};
}

std::unique_ptr<Component> MeshRenderer::clone() const {
  auto c = std::make_unique<MeshRenderer>();
  copyRendererTo(*c);
  return c;
}

}  // namespace engine
