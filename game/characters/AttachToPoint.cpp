/*
 * Copies another node's world pose onto its own node each frame, and leaves it alone while no
 * point is set.
 */
#include "game/characters/AttachToPoint.h"
#include "engine/content/TypeRegistry.h"

#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(AttachToPoint);

void AttachToPoint::OnFrame() {
  if (eng::Node* point = _point.Get()) GetNode().SetPositionAndRotation(point->Position(), point->Rotation());
}

}  // namespace game
