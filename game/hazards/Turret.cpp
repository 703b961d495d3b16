/*
 * Drives a gun through two kinds of motion, a per-frame spin and tweens that restart themselves on
 * completion, and fires on a recharge timer. OnFirstFrame works out the motion's ends from the
 * placed pose and starts it. From then on OnSwitchTargeting stops the motion when the vision
 * reports a target or a loss, and StartMotion resumes it when the pause ends. OnFrame does the
 * firing and aiming from the _targetCharacter and _isTargeting that the event left behind. Once
 * _disposed is set, neither StartMotion nor a saved checkpoint step can set the turret moving
 * again.
 */
#include "game/hazards/Turret.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterBase.h"
#include "game/core/EffectComponents.h"
#include "game/core/EffectsManager.h"
#include "game/core/PoolManager.h"
#include "game/hazards/ObstacleVision.h"
#include "game/hazards/VisionQueries.h"
#include "game/levels/LevelBase.h"
#include "game/services/SoundManager.h"

namespace game {

ENG_COMPONENT(Turret);

const int Turret::ShotAnimation = eng::Animator::StringToHash("Shot");

namespace {

// A misspelt easing name in content is logged with its node and field, and the turret still moves.
eng::Ease EaseNamed(const std::string& name, const eng::Node& node, const char* field) {
  if (std::optional<eng::Ease> ease = eng::EaseFromName(name)) return *ease;
  eng::Log::Error("Turret on '" + node.Path() + "': " + field + " '" + name + "' is no easing; using InOutQuad");
  return eng::Ease::InOutQuad;
}

}  // namespace

Turret::~Turret() = default;

void Turret::Describe(eng::Fields& f) {
  f("_stateMoving", _stateMoving);
  f("_bulletTemplate", _bulletTemplate);
  f("_shotEffect", _shotEffect);
  f("_spawnBulletPoint", _spawnBulletPoint);
  f("_body", _body);
  f("_rechargeDuration", _rechargeDuration);
  f("_obstacleVision", _obstacleVision);
  f("_animator", _animator);
  f("_angle", _angle);
  f("_rotationTime", _rotationTime);
  f("_rotationEase", _rotationEase);
  f("_distance", _distance);
  f("_moveTime", _moveTime);
  f("_moveEase", _moveEase);
  f("_rotationSpeed", _rotationSpeed);
  f("_shootSound", _shootSound);
}

void Turret::SetBulletTemplate(eng::Template* bullet) { _bulletTemplate = bullet; }

void Turret::SetParts(eng::Node* body, eng::Node* spawnBulletPoint, ObstacleVision* vision) {
  _body = body;
  _spawnBulletPoint = spawnBulletPoint;
  _obstacleVision = vision;
}

void Turret::OnFirstFrame() {
  _level = VisionQueries::LevelOf(GetNode());
  if (LevelBase* level = _level.Get()) {
    eng::Ref<Turret> self(this);
    _levelDisposed = level->OnLevelDisposed.Add([self] {
      if (Turret* turret = self.Get()) turret->Dispose();
    });
  }
  _sweepEase = EaseNamed(_rotationEase, GetNode(), "_rotationEase");
  _slideEase = EaseNamed(_moveEase, GetNode(), "_moveEase");
  // The body must get its default first, because the spawn point falls back to it on the next
  // line.
  if (!_body) _body = &GetNode();
  if (!_spawnBulletPoint) _spawnBulletPoint = _body.Get();
  if (_stateMoving != TurretState::None && !_bulletTemplate)
    eng::Log::Error("Turret on '" + GetNode().Path() + "': _bulletTemplate is not set; it never fires");

  glm::vec3 euler = _body->EulerAngles();
  _restEuler = euler;
  // The ends lie half the angle to either side of the placed yaw: placed at 30 with _angle 90, the
  // body sweeps between -15 and 75 degrees.
  _leftAngle = euler - glm::vec3(0.0f, _angle * 0.5f, 0.0f);
  _rightAngle = euler + glm::vec3(0.0f, _angle * 0.5f, 0.0f);
  glm::vec3 position = GetNode().Position();
  glm::vec3 right = GetNode().Right();
  // Fixed once from the placed position, so the ends do not drift as the node slides. A _distance
  // of 4 gives ends 2 units to each side along the node's right.
  _leftPosition = position - right * (_distance * 0.5f);
  _rightPosition = position + right * (_distance * 0.5f);

  ObstacleVision* vision = _obstacleVision.Get();
  switch (_stateMoving) {
    case TurretState::Move:
      // A sliding turret fires without a target, so its vision node is switched off.
      if (vision) vision->GetNode().SetActive(false);
      Slide();
      break;
    case TurretState::Rotate:
    case TurretState::LoopRotate:
      if (vision) {
        vision->GetNode().SetActive(true);
        _visionSubscription = vision->OnSwitchTargeting.Add(
            [this](CharacterBase* character, bool isTargeting) { OnSwitchTargeting(character, isTargeting); });
      } else {
        eng::Log::Error("Turret on '" + GetNode().Path() + "': _obstacleVision is not set; it never sees anybody");
      }
      if (_stateMoving == TurretState::Rotate)
        Sweep();
      else
        _isLoopRotate = true;
      break;
    case TurretState::None:
      break;
  }
}

void Turret::OnFrame() {
  float dt = GetScene().GetClock().deltaTime;
  // The overshoot below zero is not carried into the next shot, since Shoot sets the full duration
  // again. With a recharge of 1 and frames of 0.3 s the timer goes 0.7, 0.4, 0.1, -0.2, so the
  // shot comes on the fourth frame.
  if (_currentRechargeDuration > 0.0f) _currentRechargeDuration -= dt;
  CharacterBase* target = _targetCharacter.Get();
  // Comes before this frame's LookAtTarget, so the shot leaves along the aim of the previous
  // frame, or along the one OnSwitchTargeting took when the target was found.
  if (_isTargeting && target && CanShoot()) Shoot();
  if (_isLoopRotate)
    if (eng::Node* body = _body.Get())
      body->SetLocalRotation(body->LocalRotation() *
                             glm::angleAxis(glm::radians(_rotationSpeed * dt), glm::vec3(0.0f, 1.0f, 0.0f)));
  if (_stateMoving == TurretState::Move && CanShoot()) Shoot();
  if (_isTargeting && target) LookAtTarget(*target);
}

void Turret::OnDestroyed() {
  _currentTweener.Kill();
  _levelDisposed.Reset();
  _visionSubscription.Reset();
}

void Turret::Dispose() {
  _disposed = true;
  SetEnabled(false);
  _levelDisposed.Reset();
  _visionSubscription.Reset();
  if (ObstacleVision* vision = _obstacleVision.Get()) vision->Dispose();
  _currentTweener.Kill();
}

// A loss arrives as (nullptr, true): _isTargeting stays true, but with no target OnFrame neither
// fires nor aims, which is what holds the turret still. The later (nullptr, false) falls through
// to StartMotion.
void Turret::OnSwitchTargeting(CharacterBase* character, bool isTargeting) {
  _targetCharacter = character;
  _isTargeting = isTargeting;
  if (isTargeting) {
    _isLoopRotate = false;
    _currentTweener.Kill();
    if (character) LookAtTarget(*character);
    return;
  }
  StartMotion();
}

void Turret::StartMotion() {
  if (_disposed) return;
  switch (_stateMoving) {
    case TurretState::LoopRotate:
      // The spin adds to whatever rotation the body has, so a tilt left by aiming would stay. A
      // sweep needs no such step, because its ends are full Euler angles.
      LevelBody();
      _isLoopRotate = true;
      break;
    case TurretState::Rotate: Sweep(); break;
    case TurretState::Move: Slide(); break;
    case TurretState::None: break;
  }
}

void Turret::LevelBody() {
  // Aiming tipped the body toward the target; it spins on about the upright it was placed with.
  eng::Node* body = _body.Get();
  if (!body) return;
  glm::vec3 forward = body->Forward();
  // Facing almost straight up or down, the body has no usable yaw, so its rotation is left alone.
  if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
  // Yaw is measured from +Z toward +X: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
  float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  body->SetEulerAngles({_restEuler.x, yaw, _restEuler.z});
}

void Turret::Sweep() {
  eng::Node* body = _body.Get();
  if (!body) return;
  _currentTweener.Kill();
  // The flag flips as soon as the end is chosen, so during a sweep _isLeft names the end after
  // this one. It starts false: the first sweep goes right, the next left. That first one starts
  // from the middle, so it covers half the angle in the same _rotationTime.
  glm::vec3 end = _isLeft ? _leftAngle : _rightAngle;
  _isLeft = !_isLeft;
  eng::Ref<Turret> self(this);
  _currentTweener = eng::TweenSystem::Of(GetScene())
                        .Rotate(*body, end, _rotationTime)
                        .SetEase(_sweepEase)
                        .OnComplete([self] {
                          if (Turret* turret = self.Get()) turret->Sweep();
                        });
}

// Works like Sweep, but moves the turret's own node rather than the body.
void Turret::Slide() {
  _currentTweener.Kill();
  glm::vec3 end = _isLeft ? _leftPosition : _rightPosition;
  _isLeft = !_isLeft;
  eng::Ref<Turret> self(this);
  _currentTweener = eng::TweenSystem::Of(GetScene())
                        .Move(GetNode(), end, _moveTime)
                        .SetEase(_slideEase)
                        .OnComplete([self] {
                          if (Turret* turret = self.Get()) turret->Slide();
                        });
}

void Turret::LookAtTarget(CharacterBase& target) {
  eng::Node* body = _body.Get();
  eng::Node* aim = target.RootTransform() ? target.RootTransform() : target.MainTransform();
  if (!body || !aim) return;
  glm::vec3 to = aim->Position() - body->Position();
  // Standing inside the body there is no direction to turn to.
  if (glm::dot(to, to) < 1e-8f) return;
  body->LookAt(aim->Position());
}

void Turret::Shoot() {
  // Set before the muzzle check, so a turret without a spawn point also waits out a full recharge
  // before it tries again.
  _currentRechargeDuration = _rechargeDuration;
  eng::Node* muzzle = _spawnBulletPoint.Get();
  if (!muzzle) return;
  if (EffectSpawner* effect = _shotEffect.Get())
    if (auto spawned = EffectsUtils::Spawn(*effect))
      if (eng::Node* object = spawned->EffectObject()) object->SetPosition(muzzle->Position());
  if (const eng::Template* bullet = _bulletTemplate.Get()) {
    LevelBase* level = _level.Get();
    // Without a level the bullet becomes a sibling of the turret, not its child.
    eng::Node* parent = level ? level->SpawnObjectsRoot() : GetNode().Parent();
    PoolManager::Instance().GetFromPool(*bullet, muzzle->Position(), muzzle->Rotation(), parent);
  }
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(ShotAnimation);
  if (!_shootSound.empty()) SoundManager::Instance().PlaySfx(_shootSound);
}

// The values are copied now and applied when the returned step runs. A disposed turret returns an
// empty function, so the caller must test it before calling.
std::function<void()> Turret::SaveCheckpointState() {
  if (_disposed) return {};
  eng::Ref<Turret> self(this);
  eng::Node* body = _body.Get();
  glm::quat bodyRotation = body ? body->Rotation() : glm::quat(1, 0, 0, 0);
  glm::vec3 position = GetNode().Position();
  bool isLeft = _isLeft;
  float recharge = _currentRechargeDuration;
  // Mid-sweep or mid-slide the end being walked to is the one before the flag.
  bool moving = _currentTweener.IsActive();
  return [self, bodyRotation, position, isLeft, recharge, moving] {
    Turret* turret = self.Get();
    if (!turret || turret->_disposed) return;
    turret->_currentTweener.Kill();
    // ForgetTarget raises no event, so the turret's own targeting fields are cleared by hand
    // below.
    if (ObstacleVision* vision = turret->_obstacleVision.Get()) vision->ForgetTarget();
    turret->_targetCharacter.Reset();
    turret->_isTargeting = false;
    turret->_isLoopRotate = false;
    if (eng::Node* b = turret->_body.Get()) b->SetRotation(bodyRotation);
    turret->GetNode().SetPosition(position);
    turret->_currentRechargeDuration = recharge;
    // A motion that was running walks on to the same end; a still turret starts afresh.
    turret->_isLeft = moving ? !isLeft : isLeft;
    // Comes last, because the new tween or spin starts from the pose and the flag restored above.
    turret->StartMotion();
  };
}

}  // namespace game
