#pragma once
// How a surface is drawn: colour, emission, texture with offset and scale,
// vertex colour and alpha, set by property name as the game writes them:
//   "_Color"          main colour (white until set)
//   "_EmissionColor"  emitted colour added after lighting (black until set)
//   "_MainTex"        main texture, with its offset and scale
//   "_HighlightColor" sun highlight colour (black until set), lit only
//   "_Glossiness"     highlight sharpness, a power (0 until set: no highlight)
//   "_RimColor"       added toward the silhouette (black until set), lit only
// Sky materials read "_SkyColor", "_HorizonColor", "_GroundColor" and the
// float "_SunSize". Other names are stored and read back but draw nothing.
// Materials are shared by handle: a change shows on every renderer using it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture2D;

enum class MaterialShading { Lit, Unlit };
enum class BlendMode { Opaque, AlphaBlend, Additive };

class Material {
 public:
  explicit Material(std::string name = "Material");
  static std::shared_ptr<Material> create(std::string name = "Material") {
    return std::make_shared<Material>(std::move(name));
  }
  std::shared_ptr<Material> clone(std::string name) const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  Color color() const { return getColor("_Color"); }
  void setColor(const Color& c) { setColor("_Color", c); }
  Color emissionColor() const { return getColor("_EmissionColor"); }
  void setEmissionColor(const Color& c) { setColor("_EmissionColor", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture2D> t) { setTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(const Vector2& o) { setTextureOffset("_MainTex", o); }
  Vector2 mainTextureScale() const { return getTextureScale("_MainTex"); }
  void setMainTextureScale(const Vector2& s) { setTextureScale("_MainTex", s); }

  // Properties by name. Reading a colour never set gives white for "_Color"
  // and black otherwise; a float never set gives 0.
  void setColor(std::string_view name, const Color& c);
  Color getColor(std::string_view name) const;
  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> getTexture(std::string_view name) const;
  void setTextureOffset(std::string_view name, const Vector2& o);
  Vector2 getTextureOffset(std::string_view name) const;
  void setTextureScale(std::string_view name, const Vector2& s);
  Vector2 getTextureScale(std::string_view name) const;  // (1, 1) until set
  bool hasProperty(std::string_view name) const;

  MaterialShading shading = MaterialShading::Lit;
  BlendMode blend = BlendMode::Opaque;
  bool vertexColors = false;  // multiply by the mesh's vertex colours (alpha too)
  bool doubleSided = false;
  // Name of a global shader colour that multiplies the main colour (empty: none).
  std::string globalTint;

 private:
  template <class T>
  using Table = std::vector<std::pair<std::string, T>>;
  struct TextureSlot {
    std::shared_ptr<Texture2D> texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  TextureSlot* slot(std::string_view name, bool create);
  const TextureSlot* slot(std::string_view name) const;

  std::string name_;
  Table<Color> colors_;
  Table<float> floats_;
  Table<TextureSlot> textures_;
};

// Values every material can read by name (set once for the whole scene).
namespace Shader {
void setGlobalColor(std::string_view name, const Color& c);
// Black when never set.
Color getGlobalColor(std::string_view name);
bool hasGlobalColor(std::string_view name);
void setGlobalFloat(std::string_view name, float v);
float getGlobalFloat(std::string_view name);
}  // namespace Shader

}  // namespace engine
