#include "game/characters/CharacterObjectsSkinController.h"

#include "engine/content/Clone.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

ENG_COMPONENT(CharacterObjectsSkinController);

void CharacterObjectsSkinController::Describe(eng::Fields& f) { f("_skinContainers", _skinContainers); }

void CharacterObjectsSkinController::DestroyCreated(ObjectSkinContainerInfo& container) {
  for (const auto& created : container.CreatedObjects)
    if (eng::Node* node = created.Get()) {
      // Off at once: destruction waits for the end of the frame, and the new prop must not
      // share the point with the old one meanwhile.
      node->SetActive(false);
      node->GetScene().Destroy(node);
    }
  container.CreatedObjects.clear();
}

void CharacterObjectsSkinController::SetSkin(const SkinInfo* skinInfo) {
  const auto* skin = dynamic_cast<const ObjectSkinInfo*>(skinInfo);
  if (!skin) return;
  for (ObjectSkinContainerInfo& container : _skinContainers) {
    const ObjectSkinElement* element = skin->Find(container.Type);
    if (!element) continue;
    DestroyCreated(container);
    eng::Template* source = element->SkinTemplate.Get();
    if (!source) continue;
    for (const auto& point : container.SkinPoint)
      if (eng::Node* at = point.Get()) container.CreatedObjects.emplace_back(eng::Clone(*source, at));
  }
}

void CharacterObjectsSkinController::Clear() {
  for (ObjectSkinContainerInfo& container : _skinContainers) DestroyCreated(container);
}

}  // namespace game
