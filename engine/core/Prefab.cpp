/*
 * Builds a prefab's template tree on first request and keeps it, together with the scene that owns
 * it, for later requests.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
Prefab::~Prefab() = default;
Prefab::Prefab(Prefab&&) noexcept = default;
Prefab& Prefab::operator=(Prefab&&) noexcept = default;

GameObject* Prefab::templateRoot() const {
  if (templateRoot_ && templateRoot_->alive()) return templateRoot_;
  if (!builder_ || !Engine::current()) return nullptr;
  // Build index -2 marks a template scene: its objects never wake.
  templateScene_ = std::make_unique<Scene>("Template " + name_, -2);
  ConstructionScope scope(templateScene_.get());
  try {
    templateRoot_ = builder_();
  } catch (const std::exception& e) {
    // A builder that throws yields null, and since no root is kept, the next request runs the
    // builder again.
    log::exception(e);
    templateRoot_ = nullptr;
  }
  return templateRoot_;
}

}  // namespace engine
