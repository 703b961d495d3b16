#pragma once
// CharacterObjectsSkinController: puts props on a character. Each container names a kind
// (a hat, glasses, a glove) and the attachment points on the figure's bones; an object skin
// puts one copy of the kind's prop template on every point of its container, replacing the
// copies made before. Kinds the skin does not name keep their props; Clear takes them all
// off. The copies ride their bones and fall with the ragdoll.
// Sits on the character's node. Must not know: the skin store, teams.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterSkinInfo.h"

namespace eng {
class Node;
}

namespace game {

struct ObjectSkinContainerInfo {
  SkinType Type = SkinType::None;
  std::vector<eng::Ref<eng::Node>> SkinPoint;  // attachment points on the figure
  std::vector<eng::Ref<eng::Node>> CreatedObjects;  // run time: the copies put on
  void Describe(eng::Fields& f) {
    f("SkinType", Type);
    f("SkinPoint", SkinPoint);
  }
};

class CharacterObjectsSkinController : public eng::Component {
 public:
  virtual void Initialize() {}
  virtual void Dispose() {}
  // Applies an object skin; anything else, or none, changes nothing.
  void SetSkin(const SkinInfo* skinInfo);
  // Takes every prop off.
  void Clear();

  std::vector<ObjectSkinContainerInfo>& SkinContainers() { return _skinContainers; }
  void Describe(eng::Fields& f) override;

 private:
  static void DestroyCreated(ObjectSkinContainerInfo& container);

  std::vector<ObjectSkinContainerInfo> _skinContainers;
};

}  // namespace game
