/*
 * Puts props on a character's skin points and takes them off again. SetSkin clones a template at
 * each point, while Clear only hides the copies, so the same skin can return without new clones.
 * Each container keeps worn copies in CreatedObjects and hidden ones in TakenOff, with CreatedFrom
 * naming their template.
 */
#include "game/characters/CharacterObjectsSkinController.h"

#include "engine/content/Clone.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

ENG_COMPONENT(CharacterObjectsSkinController);

void CharacterObjectsSkinController::Describe(eng::Fields& f) { f("_skinContainers", _skinContainers); }

void CharacterObjectsSkinController::Destroy(std::vector<eng::Ref<eng::Node>>& copies) {
  for (const auto& created : copies)
    if (eng::Node* node = created.Get()) {
      // Off at once: destruction waits for the end of the frame, and the new prop must not
      // share the point with the old one meanwhile.
      node->SetActive(false);
      node->GetScene().Destroy(node);
    }
  copies.clear();
}

bool CharacterObjectsSkinController::PutBackTakenOff(ObjectSkinContainerInfo& container,
                                                     const eng::Template* source) {
  if (container.TakenOff.empty() || container.CreatedFrom.Get() != source) return false;
  if (container.TakenOff.size() != container.SkinPoint.size()) return false;
  // Every copy is checked before one is switched on, so a refusal leaves the container unchanged.
  for (size_t i = 0; i < container.TakenOff.size(); ++i) {
    eng::Node* copy = container.TakenOff[i].Get();
    if (!copy || copy->Parent() != container.SkinPoint[i].Get()) return false;
  }
  for (const auto& copy : container.TakenOff) copy->SetActive(true);
  container.CreatedObjects.swap(container.TakenOff);
  return true;
}

void CharacterObjectsSkinController::SetSkin(const SkinInfo* skinInfo) {
  const auto* skin = dynamic_cast<const ObjectSkinInfo*>(skinInfo);
  if (!skin) return;
  for (ObjectSkinContainerInfo& container : _skinContainers) {
    // A type the skin lacks keeps its props; an element without a template removes them.
    const ObjectSkinElement* element = skin->Find(container.Type);
    if (!element) continue;
    // Must come before PutBackTakenOff, whose swap then leaves TakenOff empty.
    Destroy(container.CreatedObjects);
    eng::Template* source = element->SkinTemplate.Get();
    if (source && PutBackTakenOff(container, source)) continue;
    Destroy(container.TakenOff);
    container.CreatedFrom = eng::Ref<eng::Template>(source);
    if (!source) continue;
    for (const auto& point : container.SkinPoint)
      if (eng::Node* at = point.Get()) container.CreatedObjects.emplace_back(eng::Clone(*source, at));
  }
}

void CharacterObjectsSkinController::Clear() {
  for (ObjectSkinContainerInfo& container : _skinContainers) {
    // Without this, a second Clear in a row would destroy the hidden copies kept by the first.
    if (container.CreatedObjects.empty()) continue;
    for (const auto& created : container.CreatedObjects)
      if (eng::Node* node = created.Get()) node->SetActive(false);
    Destroy(container.TakenOff);  // none while the put-on ones are there; kept safe anyway
    container.TakenOff.swap(container.CreatedObjects);
  }
}

}  // namespace game
