#pragma once
// Keeps its node on a point: every frame, when a point is set, the node copies the point's
// world position and rotation (markers and props that follow a bone).
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class AttachToPoint : public eng::Component {
 public:
  void SetPoint(eng::Node* point) { _point = point; }
  eng::Node* Point() const { return _point.Get(); }

  void OnFrame() override;
  void Describe(eng::Fields& f) override { f("_point", _point); }

 private:
  eng::Ref<eng::Node> _point;
};

}  // namespace game
