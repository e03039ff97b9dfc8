#pragma once
// A material: how a mesh's surface looks. Main colour (alpha used when the
// material is transparent), main texture, shader keywords, emission colour.
// Materials are shared by std::shared_ptr; MeshRenderer::materials() gives the
// renderer its own copies, as changing one object's look must not change others.
//
// Keywords: "_EMISSION" adds the emission colour to the lit colour. Other
// keywords are kept and reported but change nothing in the drawing.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode {
  Opaque,       ///< drawn first, alpha ignored
  Transparent,  ///< drawn after every opaque mesh, back to front, alpha blended
};

class Material {
 public:
  explicit Material(std::string name = "Material", Color color = Color::white());
  /// A copy with the same settings (its name gets " (Instance)").
  std::shared_ptr<Material> Clone() const;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  /// Main colour ("_Color"); multiplies the main texture.
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  /// Named colours: "_Color" (main), "_EmissionColor". Other names are ignored.
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;

  /// Main texture; null draws the colour alone.
  const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture2D> t) { mainTexture_ = std::move(t); }

  void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
  bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

  /// Added to the lit colour while "_EMISSION" is enabled.
  Color emissionColor() const { return emission_; }
  void setEmissionColor(const Color& c) { emission_ = c; }

  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode m) { blend_ = m; }
  /// Ignores the directional light and ambient (flat colour), for markers and sky-like props.
  bool unlit() const { return unlit_; }
  void setUnlit(bool u) { unlit_ = u; }

  /// How much of the fog falls on it: 1 (the default) all, 0 none; a thing
  /// that glows of its own may shine through part of it. [Limit: 0..1]
  float fogAmount() const { return fogAmount_; }
  void setFogAmount(float amount) { fogAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

  /// Darkening towards the edges of each face of the mesh's bounds, in world
  /// units of the drawn object: 0 none, 1 black at the edge. Walls and floors
  /// drawn as boxes darken where they meet, a cheap stand-in for dim corners.
  float edgeShade() const { return edgeShade_; }
  void setEdgeShade(float amount) { edgeShade_ = amount; }
  /// World units over which the edge darkening fades out [Limit: > 0].
  float edgeShadeWidth() const { return edgeShadeWidth_; }

 private:
  std::string name_;
  Color color_;
  Color emission_ = Color::black();
  std::shared_ptr<Texture2D> mainTexture_;
  std::set<std::string, std::less<>> keywords_;
  BlendMode blend_ = BlendMode::Opaque;
  bool unlit_ = false;
  float fogAmount_ = 1;
  float edgeShade_ = 0;
  float edgeShadeWidth_ = 0.8f;
};

}  // namespace engine
