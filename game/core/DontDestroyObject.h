#pragma once
// Marks its node, when created, to survive scene loads (the node becomes a scene root).
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

class DontDestroyObject : public eng::Component {
 public:
  void OnCreated() override { GetScene().KeepAcrossLoads(&GetNode()); }
};

}  // namespace game
