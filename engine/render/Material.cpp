/*
 * Stores material properties in small name-value tables searched from the front, one each for
 * colours, floats and texture slots. Setters overwrite an entry or append one, while getters fall
 * back to a default and add nothing. The Shader functions use the same helpers on engine-wide
 * tables, separate from the materials' own.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Returns a pointer into the vector, good only until an entry is added to that table, or null when
// the name is absent.
template <class T>
T* find(std::vector<std::pair<std::string, T>>& table, std::string_view name) {
  for (auto& [k, v] : table)
    if (k == name) return &v;
  return nullptr;
}
template <class T>
const T* find(const std::vector<std::pair<std::string, T>>& table, std::string_view name) {
  for (auto& [k, v] : table)
    if (k == name) return &v;
  return nullptr;
}
template <class T>
void put(std::vector<std::pair<std::string, T>>& table, std::string_view name, const T& value) {
  if (T* v = find(table, name)) *v = value;
  else table.emplace_back(std::string(name), value);
}

// Engine state.
struct Globals {
  std::vector<std::pair<std::string, Color>> colors;
  std::vector<std::pair<std::string, float>> floats;
};
Globals& globals() { return engineState<Globals>(); }

}  // namespace

Material::Material(std::string name) : name_(std::move(name)) {}

// The copy has its own tables, so later property changes don't cross over, but its texture slots
// hold the same Texture2D handles.
std::shared_ptr<Material> Material::clone(std::string name) const {
  auto m = std::make_shared<Material>(*this);
  m->name_ = std::move(name);
  return m;
}

void Material::setColor(std::string_view name, const Color& c) { put(colors_, name, c); }
Color Material::getColor(std::string_view name) const {
  if (const Color* c = find(colors_, name)) return *c;
  return name == "_Color" ? Color::white() : Color::black();
}
void Material::setFloat(std::string_view name, float v) { put(floats_, name, v); }
float Material::getFloat(std::string_view name) const {
  const float* f = find(floats_, name);
  return f ? *f : 0.0f;
}

// With create set the result is never null, so the setters dereference it unchecked. Use the
// pointer at once: appending another slot may move it.
Material::TextureSlot* Material::slot(std::string_view name, bool create) {
  if (TextureSlot* s = find(textures_, name)) return s;
  if (!create) return nullptr;
  textures_.emplace_back(std::string(name), TextureSlot{});
  return &textures_.back().second;
}
const Material::TextureSlot* Material::slot(std::string_view name) const {
  return find(textures_, name);
}

void Material::setTexture(std::string_view name, std::shared_ptr<Texture2D> t) {
  slot(name, true)->texture = std::move(t);
}
std::shared_ptr<Texture2D> Material::getTexture(std::string_view name) const {
  const TextureSlot* s = slot(name);
  return s ? s->texture : nullptr;
}
// Works before any texture is set: the new slot has a null texture and scale (1, 1), and a later
// setTexture fills that slot and keeps the offset.
void Material::setTextureOffset(std::string_view name, const Vector2& o) { slot(name, true)->offset = o; }
Vector2 Material::getTextureOffset(std::string_view name) const {
  const TextureSlot* s = slot(name);
  return s ? s->offset : Vector2{0, 0};
}
void Material::setTextureScale(std::string_view name, const Vector2& sc) { slot(name, true)->scale = sc; }
Vector2 Material::getTextureScale(std::string_view name) const {
  const TextureSlot* s = slot(name);
  return s ? s->scale : Vector2{1, 1};
}

bool Material::hasProperty(std::string_view name) const {
  // These three count as present even before they are set. Other names need an entry, and a slot
  // made by setTextureOffset alone is enough.
  if (name == "_Color" || name == "_EmissionColor" || name == "_MainTex") return true;
  return find(colors_, name) || find(floats_, name) || find(textures_, name);
}

namespace Shader {
void setGlobalColor(std::string_view name, const Color& c) { put(globals().colors, name, c); }
Color getGlobalColor(std::string_view name) {
  const Color* c = find(globals().colors, name);
  return c ? *c : Color::black();
}
// Tells a colour set to black from one never set, which getGlobalColor can't.
bool hasGlobalColor(std::string_view name) { return find(globals().colors, name) != nullptr; }
void setGlobalFloat(std::string_view name, float v) { put(globals().floats, name, v); }
float getGlobalFloat(std::string_view name) {
  const float* f = find(globals().floats, name);
  return f ? *f : 0.0f;
}
}  // namespace Shader

}  // namespace engine
