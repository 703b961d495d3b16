#pragma once
// Turns its node to face a target every frame: markers and texts above objects that should
// face the player. Without a target set in content it takes the main camera of the scene
// container on its first frame (none between levels, and then it waits).
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class LookAtCameraObject : public eng::Component {
 public:
  eng::Node* LookTarget() const { return lookTarget.Get(); }
  void SetLookTarget(eng::Node* target) { lookTarget = target; }

  void Describe(eng::Fields& f) override { f("lookTarget", lookTarget); }
  void OnFirstFrame() override;
  // After the camera has moved for this frame.
  void OnLateFrame() override;

 private:
  void TakeMainCamera();

  eng::Ref<eng::Node> lookTarget;
};

}  // namespace game
