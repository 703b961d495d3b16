#pragma once
// The visual descriptions a skin hands to a character. A renderer skin names, per body-part
// kind, a mesh, materials and the bone list the mesh was made for; an object skin names, per
// body-part kind, a prop template copied onto the character's attachment points. Both are
// plain content records held by the skin rewards; the character's skin controllers apply
// them (CharacterSkinController, CharacterObjectsSkinController).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Ref.h"

namespace eng {
class Mesh;
class SkinnedMeshRenderer;
}  // namespace eng

namespace game {

enum class SkinType : int32_t {
  None = 0,
  FullBody = 1,
  Hat = 2,
  Eyes = 3,
  Mouth = 4,
  Torso = 5,
  Legs = 6,
  Foot = 7,
  Gloves = 8,
  Cape = 9,
  Face = 10,
  Kit = 11,
  GloveRight = 12,
  GloveLeft = 13,
};

class SkinInfo {
 public:
  virtual ~SkinInfo() = default;
};

struct RendererSkinElement {
  SkinType Type = SkinType::None;
  // The new mesh, or empty to keep the part's own: "primitive:sphere" sized by MeshSize, or a
  // ".mesh" resource path.
  std::string Mesh;
  glm::vec3 MeshSize{1.0f};
  std::vector<eng::Ref<eng::MaterialAsset>> Materials;  // may be empty: keep the part's own
  // Names of the bones the mesh was made for, in its bone order (a skinned part is rebound
  // to the character's bones of those names); empty: keep the binding.
  std::vector<std::string> Bones;
  // A reference renderer whose bone list the mesh was made for; set in code, wins over Bones.
  eng::Ref<eng::SkinnedMeshRenderer> SkinnedMeshRenderer;

  // The resolved mesh (shared); null when Mesh is empty or could not be built.
  const std::shared_ptr<eng::Mesh>& ResolvedMesh() const { return _mesh; }
  void SetResolvedMesh(std::shared_ptr<eng::Mesh> mesh) { _mesh = std::move(mesh); }

  void Describe(eng::Fields& f);

 private:
  std::shared_ptr<eng::Mesh> _mesh;
};

class RendererSkinInfo : public SkinInfo {
 public:
  std::vector<RendererSkinElement> SkinElements;
  const RendererSkinElement* Find(SkinType type) const;
  void Describe(eng::Fields& f) { f("SkinElements", SkinElements); }
};

struct ObjectSkinElement {
  SkinType Type = SkinType::None;
  eng::Ref<eng::Template> SkinTemplate;  // empty: the container is cleared
  void Describe(eng::Fields& f) {
    f("Type", Type);
    f("SkinTemplate", SkinTemplate);
  }
};

class ObjectSkinInfo : public SkinInfo {
 public:
  std::vector<ObjectSkinElement> SkinElements;
  const ObjectSkinElement* Find(SkinType type) const;
  void Describe(eng::Fields& f) { f("SkinElements", SkinElements); }
};

}  // namespace game

template <>
struct eng::EnumNames<game::SkinType> {
  static constexpr eng::EnumName<game::SkinType> Items[] = {
      {"None", game::SkinType::None},         {"FullBody", game::SkinType::FullBody},
      {"Hat", game::SkinType::Hat},           {"Eyes", game::SkinType::Eyes},
      {"Mouth", game::SkinType::Mouth},       {"Torso", game::SkinType::Torso},
      {"Legs", game::SkinType::Legs},         {"Foot", game::SkinType::Foot},
      {"Gloves", game::SkinType::Gloves},     {"Cape", game::SkinType::Cape},
      {"Face", game::SkinType::Face},         {"Kit", game::SkinType::Kit},
      {"GloveRight", game::SkinType::GloveRight}, {"GloveLeft", game::SkinType::GloveLeft}};
};
