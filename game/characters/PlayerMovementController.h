#pragma once
// PlayerMovementController: the mover of characters that can be in the crowd. With no target
// a crowd member copies the crowd main point's velocity and faces its way, and a member
// outside the keep-together radius gets an extra pull toward the main point, proportional to
// the crowd's speed; it stops when the finger lifts, and a free character (team None) stands.
// Chasing a target it runs as fast as the crowd. The crowd comes from CrowdFollowLink unless
// one is given with SetCrowd; a crowd set up after the member is picked up at the next step.
#include "engine/content/Fields.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/characters/MoveController.h"

namespace game {

class PlayerMovementController : public MoveController {
 public:
  float MovingSpeed() const override;
  void Initialize() override;
  void Dispose() override;
  void MoveNoTarget() override;

  // The crowd this mover follows instead of the current one (tests, special levels); the
  // component must implement ICrowdFollowSource.
  void SetCrowd(eng::Component* crowd) { _crowdOverride = crowd; }
  ICrowdFollowSource* Crowd() const;

  float SpeedCorrectionOutsideCrowd() const { return _speedCorrectionOutsideCrowd; }
  void SetSpeedCorrectionOutsideCrowd(float value) { _speedCorrectionOutsideCrowd = value; }
  void SetGatherRate(float rate) { _gatherRate = rate; }
  void SetGatherFrom(float metres) { _gatherFrom = metres; }
  // Where the pull toward the middle starts: _gatherFrom, or half the crowd's ring when larger.
  float GatherFrom(ICrowdFollowSource& crowd) const;

  void Describe(eng::Fields& f) override;

 private:
  void OnDraggingEnd() { Stop(); }
  void Subscribe(ICrowdFollowSource* crowd);
  void Unsubscribe();

  float _speedCorrectionOutsideCrowd = 0.0f;  // pull back per unit of crowd speed, usually 0.5 to 1
  // Inside the keep-together radius too, a running member drifts gently toward the main point
  // once it is farther than _gatherFrom, so the crowd packs round the middle of its ring
  // instead of keeping whatever shape it was recruited in. 0: no drift.
  float _gatherRate = 0.0f;  // per unit of crowd speed, at a metre past _gatherFrom; usually 0.2 to 0.4
  float _gatherFrom = 0.5f;  // metres from the main point
  eng::Ref<eng::Component> _crowdOverride;
  eng::Ref<eng::Component> _subscribedCrowd;  // whose OnDraggingEnd we hold
  ICrowdFollowSource* _subscribedSource = nullptr;  // the same crowd, as the mover reads it
  eng::Subscription _draggingEnd;
  bool _listening = false;  // between Initialize and Dispose
};

}  // namespace game
