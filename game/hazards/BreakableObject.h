#pragma once
// BreakableObject: a prop that a blast breaks (crates, barrels). Breaking hides the whole
// piece and shows its broken pieces in its place, once. A mine finds it through any collider
// on the "Default" layer at or below this node.
// Must not know: what broke it.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class BreakableObject : public eng::Component {
 public:
  void Break();
  bool IsBroken() const { return _isBroken; }
  void SetLooks(eng::Node* intact, eng::Node* broken);

  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Node> _intactObject;  // shown until broken; optional
  eng::Ref<eng::Node> _brokenObject;  // shown once broken; optional
  bool _isBroken = false;
};

}  // namespace game
