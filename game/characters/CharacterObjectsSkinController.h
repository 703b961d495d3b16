#pragma once
// CharacterObjectsSkinController: puts props on a character. Each container names a kind
// (a hat, glasses, a glove) and the attachment points on the figure's bones; an object skin
// puts one copy of the kind's prop template on every point of its container, replacing the
// copies made before. Kinds the skin does not name keep their props; Clear takes them all
// off. The copies ride their bones and fall with the ragdoll.
// Props Clear takes off stay hidden on their points, and the next skin that puts the same
// template on shows them again: members leave and join the crowd often, and cloning and
// destroying a hat each time is most of what that costs.
// Sits on the character's node. Must not know: the skin store, teams.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterSkinInfo.h"

namespace eng {
class Node;
class Template;
}

namespace game {

struct ObjectSkinContainerInfo {
  SkinType Type = SkinType::None;
  std::vector<eng::Ref<eng::Node>> SkinPoint;  // attachment points on the figure
  std::vector<eng::Ref<eng::Node>> CreatedObjects;  // run time: the copies put on
  std::vector<eng::Ref<eng::Node>> TakenOff;  // run time: copies Clear hid, kept for the same template
  eng::Ref<eng::Template> CreatedFrom;  // run time: the template of both lists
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
  static void Destroy(std::vector<eng::Ref<eng::Node>>& copies);
  // Shows the copies Clear hid when they came from `source` and still sit on every point.
  static bool PutBackTakenOff(ObjectSkinContainerInfo& container, const eng::Template* source);

  std::vector<ObjectSkinContainerInfo> _skinContainers;
};

}  // namespace game
