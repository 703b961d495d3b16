#pragma once
// RecruitTrigger: the recruit zone around the crowd. A living free character that walks in
// joins the crowd (with its effect, sound and haptic); a freed character arriving joins the
// same way; a member that was running after a target is called back to plain following.
// Guards are ignored. Sits on the zone's ring under the crowd's main point.
#include "game/triggers/TriggerBase.h"

namespace game {

class RecruitTrigger : public TriggerBase {
 public:
  void AliveTrigger(CharacterBase& character) override;
};

}  // namespace game
