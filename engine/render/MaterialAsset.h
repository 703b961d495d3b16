#pragma once
// A material as content: a ".mat" file in the resource folder (or a ".asset" of type
// "MaterialAsset"), shared by every renderer that names it. File form, every key optional:
//   { "_color": "#RRGGBB" | "#RRGGBBAA", "_texture": "Textures/Crate.png",
//     "_lit": true, "_transparent": false, "_additive": false, "_cull": "Back" | "Front" | "Off",
//     "_fogged": true, "_flatShaded": true, "_renderOrder": 0 }
// Transparency follows the colour's alpha unless "_transparent" says so. A texture that
// cannot be loaded is reported and the material draws untextured.
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/Color.h"
#include "engine/render/Material.h"

namespace eng {

class MaterialAsset : public Asset {
 public:
  MaterialAsset();

  // The shared material (never null); renderers that change their look copy it.
  const std::shared_ptr<Material>& Get() const { return _material; }

  void Describe(Fields& f) override;
  void OnLoaded() override;

 private:
  Color _color;
  std::string _texture;
  bool _lit = true;
  bool _transparent = false;
  bool _additive = false;
  CullMode _cull = CullMode::Back;
  bool _fogged = true;
  bool _flatShaded = true;
  int _renderOrder = 0;
  std::shared_ptr<Material> _material;
};

// A shared material for an inline colour (renderers that name no material file): one per
// colour and shading while anything holds it, so equal renderers still draw instanced.
// Their name is InlineMaterialName.
std::shared_ptr<Material> InlineMaterial(const Color& color, bool lit);
inline constexpr const char* InlineMaterialName = "Inline";

}  // namespace eng
