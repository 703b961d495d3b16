#pragma once
// Turret: a gun placed in a level. By its state it spins (LoopRotate), sweeps its body
// between two angles (Rotate) or slides between two points (Move); None stands still and
// never fires. A spinning or sweeping turret watches through its ObstacleVision: when the
// vision reports a target the turret stops its motion, aims its body at the target and fires
// each time its recharge has run out; when the vision loses the target the turret holds
// still (no fire) until the vision's pause is over, then resumes its motion (a sweep goes on
// toward the end that comes next). A sliding turret has no vision and fires straight ahead
// whenever it is recharged.
//
// A shot takes a bullet from the object pool under the level's spawn root, at the spawn
// point, facing its forward; plays the muzzle effect, the animator trigger "Shot" and the
// shot sound by name. The level's disposal stops the turret (vision disposed, tween killed,
// no more shots). At a checkpoint it hands back a step that puts its body, position, sweep
// end and recharge back and restarts its motion without a target.
//
// Owned by the level's node. Must not know: what bullets do, the crowd.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/levels/LevelObjectCheckpoint.h"

namespace eng {
class Animator;
class Node;
class Template;
}  // namespace eng

namespace game {

class CharacterBase;
class EffectSpawner;
class LevelBase;
class ObstacleVision;

enum class TurretState : int32_t { None = 0, LoopRotate = 1, Rotate = 2, Move = 3 };

class Turret : public eng::Component, public ILevelObjectCheckpoint {
 public:
  // The animator trigger played at every shot.
  static const int ShotAnimation;

  ~Turret() override;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;
  // Stops the turret for good: unsubscribed, vision disposed, tween killed, no more shots.
  void Dispose();

  bool CanShoot() const { return _currentRechargeDuration <= 0.0f; }
  TurretState StateMoving() const { return _stateMoving; }
  CharacterBase* TargetCharacter() const { return _targetCharacter.Get(); }
  bool IsTargeting() const { return _isTargeting; }
  bool IsLoopRotate() const { return _isLoopRotate; }
  bool IsLeft() const { return _isLeft; }
  float CurrentRechargeDuration() const { return _currentRechargeDuration; }
  bool IsMoving() const { return _currentTweener.IsActive(); }
  const glm::vec3& LeftAngle() const { return _leftAngle; }
  const glm::vec3& RightAngle() const { return _rightAngle; }
  const glm::vec3& LeftPosition() const { return _leftPosition; }
  const glm::vec3& RightPosition() const { return _rightPosition; }
  eng::Node* Body() const { return _body.Get(); }
  ObstacleVision* Vision() const { return _obstacleVision.Get(); }

  // --- content set in code ---
  void SetState(TurretState state) { _stateMoving = state; }
  void SetBulletTemplate(eng::Template* bullet);
  void SetParts(eng::Node* body, eng::Node* spawnBulletPoint, ObstacleVision* vision);
  void SetRechargeDuration(float seconds) { _rechargeDuration = seconds; }
  void SetSweep(float angle, float seconds) {
    _angle = angle;
    _rotationTime = seconds;
  }
  void SetSlide(float distance, float seconds) {
    _distance = distance;
    _moveTime = seconds;
  }
  void SetRotationSpeed(float degreesPerSecond) { _rotationSpeed = degreesPerSecond; }
  void SetShootSound(std::string name) { _shootSound = std::move(name); }

  std::function<void()> SaveCheckpointState() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnSwitchTargeting(CharacterBase* character, bool isTargeting);
  void StartMotion();
  void LevelBody();
  void Sweep();
  void Slide();
  void Shoot();
  void LookAtTarget(CharacterBase& target);

  TurretState _stateMoving = TurretState::None;
  eng::Ref<eng::Template> _bulletTemplate;  // fired through the object pool
  eng::Ref<EffectSpawner> _shotEffect;      // muzzle effect; empty: none
  eng::Ref<eng::Node> _spawnBulletPoint;    // where bullets appear and which way they face
  eng::Ref<eng::Node> _body;                // the part that turns and aims
  float _rechargeDuration = 1.0f;           // seconds between shots, usually 0.5 to 1.5
  eng::Ref<ObstacleVision> _obstacleVision;
  eng::Ref<eng::Animator> _animator;        // plays "Shot"; empty: none
  float _angle = 90.0f;                     // full sweep angle, degrees (below 180)
  float _rotationTime = 2.0f;               // seconds of one sweep
  std::string _rotationEase = "InOutQuad";  // easing name of a sweep
  float _distance = 4.0f;                   // full slide distance, units
  float _moveTime = 2.0f;                   // seconds of one slide
  std::string _moveEase = "InOutQuad";      // easing name of a slide
  float _rotationSpeed = 45.0f;             // spin, degrees per second
  std::string _shootSound;                  // effect sound of a shot; empty: none

  eng::Ease _sweepEase = eng::Ease::InOutQuad;
  eng::Ease _slideEase = eng::Ease::InOutQuad;
  glm::vec3 _restEuler{0.0f};  // the body's Euler degrees as placed
  glm::vec3 _leftAngle{0.0f}, _rightAngle{0.0f};  // sweep ends, Euler degrees of the body
  glm::vec3 _leftPosition{0.0f}, _rightPosition{0.0f};
  bool _isLeft = false;  // which end comes next
  bool _isLoopRotate = false;
  bool _disposed = false;
  eng::Tween _currentTweener;
  float _currentRechargeDuration = 0.0f;
  eng::Ref<CharacterBase> _targetCharacter;
  bool _isTargeting = false;
  eng::Ref<LevelBase> _level;
  eng::Subscription _levelDisposed;
  eng::Subscription _visionSubscription;
};

}  // namespace game

template <>
struct eng::EnumNames<game::TurretState> {
  static constexpr eng::EnumName<game::TurretState> Items[] = {{"None", game::TurretState::None},
                                                               {"LoopRotate", game::TurretState::LoopRotate},
                                                               {"Rotate", game::TurretState::Rotate},
                                                               {"Move", game::TurretState::Move}};
};
