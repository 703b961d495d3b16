/*
 * Makes a renderer's materials private to it by touching each slot once when the component is
 * created.
 */
#include "game/core/MaterialCloner.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(MaterialCloner);

void MaterialCloner::OnCreated() {
  // The lookup must come first, since CloneMaterials does nothing without a renderer.
  if (!meshRenderer) meshRenderer = GetNode().GetComponent<eng::MeshRenderer>();
  CloneMaterials();
}

void MaterialCloner::CloneMaterials() {
  eng::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  // Material(slot) makes the renderer's own copy on first use.
  for (size_t slot = 0; slot < renderer->MaterialCount(); ++slot) renderer->Material(slot);
}

}  // namespace game
