#pragma once
// UnrecruitTrigger: a zone a crowd member must not leave. When a body part of a member
// leaves the zone's trigger collider, the member is lost from the crowd (it stands still and
// becomes free again); the crowd refuses this for its last member, so the zone never empties
// the crowd. Reacts to the exits of its own node's trigger collider.
#include "engine/scene/Component.h"

namespace game {

class UnrecruitTrigger : public eng::Component {
 public:
  void OnOverlapEnd(eng::Collider& other) override;
};

}  // namespace game
