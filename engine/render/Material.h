#pragma once
// How a surface looks: colour, optional texture, blending, lit or unlit. Materials are
// shared (std::shared_ptr) between renderers; a renderer that changes its own look takes a
// private copy (MeshRenderer::Material()). A material whose shading is GradientSky is a
// scene's sky (RenderSettings::sky) and uses the three sky colours.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"

namespace eng {

class Texture;

enum class Shading { Lit, Unlit, GradientSky };
enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Front, Off };

struct SkyGradient {
  glm::vec4 top{0.35f, 0.55f, 0.90f, 1.0f};
  glm::vec4 horizon{0.80f, 0.88f, 0.95f, 1.0f};
  glm::vec4 bottom{0.55f, 0.55f, 0.60f, 1.0f};
  float sharpness = 1.0f;  // higher narrows the horizon band; usually 1 to 3
};

class Material : public Object {
 public:
  explicit Material(std::string name = "Material");
  static std::shared_ptr<Material> Make(const glm::vec4& color, Shading shading = Shading::Lit,
                                        std::string name = "Material");
  // A copy with its own identity (its name gains " (Instance)" the first time).
  std::shared_ptr<Material> Clone() const;
  // Becomes what Clone() of `from` would give, keeping this identity: a renderer reuses its
  // private copy this way instead of making a new one.
  void CopyLookFrom(const Material& from);

  const glm::vec4& Color() const { return _color; }
  void SetColor(const glm::vec4& color) { _color = color; }
  const std::shared_ptr<Texture>& MainTexture() const { return _texture; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
  Shading GetShading() const { return _shading; }
  void SetShading(Shading shading) { _shading = shading; }
  bool Lit() const { return _shading == Shading::Lit; }
  BlendMode Blend() const { return _blend; }
  void SetBlend(BlendMode blend) { _blend = blend; }
  bool IsTransparent() const { return _blend != BlendMode::Opaque; }
  CullMode Cull() const { return _cull; }
  void SetCull(CullMode cull) { _cull = cull; }
  // Whether fog tints this material (off for interface-like world markers).
  bool Fogged() const { return _fogged; }
  void SetFogged(bool fogged) { _fogged = fogged; }
  // Lit with one normal per face (the low-poly look) rather than the mesh's smooth normals.
  bool FlatShaded() const { return _flat; }
  void SetFlatShaded(bool flat) { _flat = flat; }
  // Draw order among transparent materials: higher draws later; usually 0.
  int RenderOrder() const { return _renderOrder; }
  void SetRenderOrder(int order) { _renderOrder = order; }
  const SkyGradient& Sky() const { return _sky; }
  void SetSky(const SkyGradient& sky) { _sky = sky; }

 private:
  glm::vec4 _color{1.0f};
  std::shared_ptr<Texture> _texture;
  Shading _shading = Shading::Lit;
  BlendMode _blend = BlendMode::Opaque;
  CullMode _cull = CullMode::Back;
  bool _fogged = true;
  bool _flat = true;
  int _renderOrder = 0;
  SkyGradient _sky;
};

}  // namespace eng
