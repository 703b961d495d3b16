/*
 * Loads material files into shared Material objects and hands out shared materials for inline
 * colours. Describe() reads the fields and the texture, then OnLoaded() writes the other settings
 * into the Material made by the constructor, so it must run after the fields are filled.
 * JsonFieldsLoader() supplies the JSON loading path, which mesh files use as well.
 */
#include "engine/render/MaterialAsset.h"

#include <map>
#include <tuple>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/content/FieldsInternal.h"
#include "engine/content/JsonFile.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/RenderContentInternal.h"
#include "engine/render/Texture.h"

namespace eng {

ENG_ASSET(MaterialAsset);

MaterialAsset::MaterialAsset() : _material(std::make_shared<Material>("Material")) {}

void MaterialAsset::Describe(Fields& f) {
  f("_color", _color);
  f("_texture", _texture);
  f("_lit", _lit);
  f("_transparent", _transparent);
  f("_additive", _additive);
  f("_cull", _cull);
  f("_fogged", _fogged);
  f("_flatShaded", _flatShaded);
  f("_renderOrder", _renderOrder);
  if (!f.IsLoading() || _texture.empty()) return;
  std::string error;
  std::shared_ptr<Texture> texture = Texture::LoadResource(_texture, error);
  if (!texture) f.Error("_texture: " + error + "; the material draws untextured");
  // A failed load passes null here, which clears the texture.
  _material->SetMainTexture(std::move(texture));
}

void MaterialAsset::OnLoaded() {
  std::string name = ResourcePath().empty() ? std::string("Material") : ResourcePath();
  _material->SetName(name);
  _material->SetColor(_color.ToVec4());
  _material->SetShading(_lit ? Shading::Lit : Shading::Unlit);
  // Additive wins over the other two: with "_additive" set, a colour alpha of 0.5 does not change
  // the blend mode.
  if (_additive)
    _material->SetBlend(BlendMode::Additive);
  else if (_transparent || _color.a < 1.0f)
    _material->SetBlend(BlendMode::Transparent);
  else
    _material->SetBlend(BlendMode::Opaque);
  _material->SetCull(_cull);
  _material->SetFogged(_fogged);
  _material->SetFlatShaded(_flatShaded);
  _material->SetRenderOrder(_renderOrder);
}

std::shared_ptr<Material> InlineMaterial(const Color& color, bool lit) {
  using Key = std::tuple<float, float, float, float, bool>;
  // Weak pointers let a material die with its last holder; its expired entry stays until the same
  // key is asked for again and replaces it. Holders share one object, so a change made through one
  // shows on the others.
  static std::map<Key, std::weak_ptr<Material>> cache;
  Key key{color.r, color.g, color.b, color.a, lit};
  if (auto it = cache.find(key); it != cache.end())
    if (auto held = it->second.lock()) return held;
  auto material = Material::Make(color.ToVec4(), lit ? Shading::Lit : Shading::Unlit, InlineMaterialName);
  cache[key] = material;
  return material;
}

namespace {

[[maybe_unused]] const bool registered = [] {
  Resources::RegisterLoader(".mat", JsonFieldsLoader([] { return std::unique_ptr<Asset>(new MaterialAsset()); }));
  return true;
}();

}  // namespace

ResourceLoader JsonFieldsLoader(std::unique_ptr<Asset> (*make)()) {
  auto build = [make](std::shared_ptr<void> data, const std::string& path) -> std::unique_ptr<Asset> {
    // The untyped data must be the nlohmann::json that ReadJsonResource produced; the cast does
    // not check it.
    const auto& json = *static_cast<const nlohmann::json*>(data.get());
    FieldsState state;
    state.file = path;
    if (!json.is_object()) {
      state.ReportError("expected a JSON object of fields");
      return nullptr;
    }
    std::unique_ptr<Asset> asset = make();
    // "type" is allowed (and ignored) so these files and ".asset" files read alike.
    LoadFields(*asset, json, state, {"type"});
    return asset;
  };
  return {ReadJsonResource, build};
}

}  // namespace eng
