/*
 * Runs a character from Initialize to its death or finish by driving the components it links to.
 * Initialize sets the team, starts the parts and listens to health; a health of 0 or less then
 * leads through OnHealthChanged to KillCurrentCharacter, while FinishCharacter is the other way
 * out. Both call Dispose and raise their own event, and a flag for each keeps it from running
 * twice. Checkpoint settings are written to the parts before Initialize. Whoever changes a link
 * here must also move _linksSerial, as others keep raw copies.
 */
#include "game/characters/CharacterBase.h"
#include "engine/content/TypeRegistry.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/AnimatorControllerBase.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/MoveControllerBase.h"
#include "game/characters/RagdollControllerBase.h"
#include "game/characters/WeaponController.h"
#include "game/core/EffectComponents.h"
#include "game/core/StatisticsManager.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomPatrol.h"
#include "game/services/HapticManager.h"
#include "game/services/HapticSettings.h"
#include "engine/render/ParticleSystem.h"

namespace game {

ENG_COMPONENT(CharacterBase);

namespace {
constexpr float GroundRayLength = 100.0f;
constexpr float GroundLift = 0.1f;  // effects sit this far above the hit so they do not flicker
}  // namespace

// Made once and never replaced: Describe fills this same object and later code only writes its
// Target, so those who share the pointer see the changes.
CharacterBase::CharacterBase() : _moveTargetInfo(std::make_shared<MoveTargetInfo>()) {}
CharacterBase::~CharacterBase() = default;

void CharacterBase::Describe(eng::Fields& f) {
  // The fields may write the links through these references, so holders of raw copies are told to
  // read them again.
  ++_linksSerial;
  f("_startCharacterTeam", _startCharacterTeam);
  f("_characterCollision", _characterCollision);
  f("_autoDamageController", _autoDamageController);
  f("_healthComponent", _healthComponent);
  f("_weaponController", _weaponController);
  f("_moveTargetInfo", *_moveTargetInfo);
  f("_killEffect", _killEffect);
  f("_hideRootTarget", _hideRootTarget);
  f("_targetPoint", _targetPoint);
  f("_rootRigidbody", _rootRigidbody);
  f("_mainRigidbody", _mainRigidbody);
  f("_rootTransform", _rootTransform);
  f("_mainTransform", _mainTransform);
  f("_mainCollider", _mainCollider);
  f("_ragdollController", _ragdollController);
  f("_animatorController", _animatorController);
  f("_characterVision", _characterVision);
  f("_customPatrol", _customPatrol);
  f("_killEffectColor", _killEffectColor);
  f("_defaultSkin", _defaultSkin);
}

// Replaces the whole set: a link left out of `links` is nullptr and clears the earlier one.
// Vision, patrol, kill effect and skin are not part of it and stay.
void CharacterBase::SetLinks(const Links& links) {
  ++_linksSerial;
  _healthComponent = links.health;
  _characterCollision = links.collision;
  _ragdollController = links.ragdoll;
  _animatorController = links.animator;
  _rootTransform = links.rootTransform;
  _mainTransform = links.mainTransform;
  _targetPoint = links.targetPoint;
  _hideRootTarget = links.hideRootTarget;
  _rootRigidbody = links.rootRigidbody;
  _mainRigidbody = links.mainRigidbody;
  _mainCollider = links.mainCollider;
  _autoDamageController = links.autoDamage;
  _weaponController = links.weapons;
  // Overwrites a target already set, whereas OnCreated and Initialize only fill an empty one.
  if (_mainTransform) _moveTargetInfo->Target = _mainTransform.Get();
}

void CharacterBase::OnCreated() {
  // The character as a target is its moving transform.
  if (!_moveTargetInfo->Target && _mainTransform) _moveTargetInfo->Target = _mainTransform.Get();
}

// Only reports; the caller decides what to skip. Initialize passes over a missing part and goes
// on, and for the transforms and the main body it does nothing but log.
bool CharacterBase::Require(const void* link, const char* field) const {
  if (link) return true;
  eng::Log::Error("Character '" + GetNode().Path() + "': " + field + " is not set in its template");
  return false;
}

bool CharacterBase::IsAlive() const {
  // A character without a health component counts as not alive.
  HealthComponent* health = _healthComponent.Get();
  return health && health->CurrentHealth() > 0.0f;
}

void CharacterBase::SetCharacterTeam(CharacterTeam team) {
  // Kept because the field is written before the event, so that listeners who ask the character
  // already get the new team.
  CharacterTeam old = _characterTeam;
  _characterTeam = team;
  OnCharacterTeamChanged.Raise(old, team, *this);
}

void CharacterBase::SetCurrentCharacterState(CharacterState state) {
  // Repeated attacks therefore raise one event: a second Attack while the state is still Attack
  // tells nobody.
  if (_currentCharacterState == state) return;
  _currentCharacterState = state;
  OnCharacterStateChanged.Raise(state);
}

void CharacterBase::SetDefaultSkin(DefaultSkinReward* skin) { _defaultSkin = skin; }

std::shared_ptr<CheckpointData> CharacterBase::GetCheckpointData() {
  auto record = std::make_shared<CharacterCheckpointData>();
  // The pose is that of the moving transform, while the parent is the own node's;
  // ApplyCheckpointData gives both to the own node.
  eng::Node* main = _mainTransform ? _mainTransform.Get() : &GetNode();
  record->Position = main->Position();
  record->Rotation = main->Rotation();
  record->Parent = GetNode().Parent();
  record->Team = _characterTeam;
  record->IsAlive = IsAlive();
  record->TargetCharacter = this;
  record->DefaultSkin = _defaultSkin;
  record->IsBigCharacter = IsBigCharacter();
  if (HealthComponent* health = _healthComponent.Get()) record->StartHealth = health->StartHealth();
  if (WeaponController* weapons = _weaponController.Get()) record->StartDamageInfo = weapons->StartDamageInfo();
  if (AutoDamageController* combat = _autoDamageController.Get()) {
    record->DistanceToAttack = combat->DistanceToAttack();
    record->FovAngle = combat->FovAngle();
  }
  return record;
}

void CharacterBase::ApplyCheckpointData(const CheckpointData& data) {
  eng::Node& node = GetNode();
  // The parent goes first so that the recorded pose, written after it, is the one that stands. A
  // record whose parent is empty leaves the node under its present one.
  if (eng::Node* parent = data.Parent.Get()) node.SetParent(parent, true);
  node.SetPositionAndRotation(data.Position, data.Rotation);
  // Taken as it is: a record without a skin empties the link.
  _defaultSkin = data.DefaultSkin;
  // A record taken without a health component holds 0: keep the template's health rather
  // than start dead.
  if (HealthComponent* health = _healthComponent.Get())
    if (data.StartHealth > 0.0f) health->SetStartHealth(data.StartHealth);
  if (WeaponController* weapons = _weaponController.Get()) weapons->SetStartDamageInfo(data.StartDamageInfo);
  if (AutoDamageController* combat = _autoDamageController.Get()) {
    combat->SetDistanceToAttack(data.DistanceToAttack);
    combat->SetFovAngle(data.FovAngle);
  }
}

void CharacterBase::Initialize() {
  if (!_moveTargetInfo->Target && _mainTransform) _moveTargetInfo->Target = _mainTransform.Get();
  // Set before the parts start, so they find the team in place. Only listeners added before
  // Initialize hear this first write.
  SetCharacterTeam(_startCharacterTeam);

  if (auto* combat = _autoDamageController.Get()) combat->Initialize();
  if (auto* vision = _characterVision.Get()) vision->Initialize();
  if (Require(_characterCollision.Get(), "_characterCollision")) _characterCollision->Initialize();
  if (Require(_animatorController.Get(), "_animatorController")) _animatorController->Initialize();
  if (Require(_ragdollController.Get(), "_ragdollController")) _ragdollController->Initialize();
  if (auto* weapons = _weaponController.Get()) weapons->Initialize();
  HealthComponent* health = _healthComponent.Get();
  if (Require(health, "_healthComponent")) {
    health->Initialize();
    // Subscribed once for the character's life: it stays after Dispose, as death needs it.
    if (_subscribedHealth.Get() != health) {
      _healthSubscription = health->OnHealthChanged.Add(this, &CharacterBase::OnHealthChanged);
      _subscribedHealth = health;
    }
  }
  if (auto* patrol = _customPatrol.Get()) patrol->Initialize();
  Require(_mainTransform.Get(), "_mainTransform");
  Require(_rootTransform.Get(), "_rootTransform");
  Require(_mainRigidbody.Get(), "_mainRigidbody");
  // Comes last, so listeners to the state find the parts already started.
  SetCurrentCharacterState(CharacterState::Idle);
}

// Missing links are passed over without a log. Death and finish call this too, and nothing here
// remembers it, so a part can be disposed again when the level ends.
void CharacterBase::Dispose() {
  if (auto* health = _healthComponent.Get()) health->Dispose();
  if (auto* weapons = _weaponController.Get()) weapons->Dispose();
  if (auto* animator = _animatorController.Get()) animator->Dispose();
  if (auto* ragdoll = _ragdollController.Get()) ragdoll->Dispose();
  if (auto* vision = _characterVision.Get()) vision->Dispose();
  if (auto* combat = _autoDamageController.Get()) combat->Dispose();
  if (auto* collision = _characterCollision.Get()) collision->Dispose();
  if (auto* patrol = _customPatrol.Get()) patrol->Dispose();
}

void CharacterBase::OnHealthChanged(float health) {
  if (health <= 0.0f) KillCurrentCharacter();
}

void CharacterBase::KillCurrentCharacter() {
  // Health refuses damage at 0, but a direct write of 0 health would come here again:
  // dying twice would dispose twice and tell the crowd twice.
  if (_isKilled) return;
  _isKilled = true;

  // The parts stop before the ragdoll falls, and its Kill follows its own Dispose. Listeners to
  // the kill event thus see a disposed character whose main collider is still on and whose state
  // is not yet Killed.
  Dispose();
  if (auto* ragdoll = _ragdollController.Get()) ragdoll->Kill();
  OnCharacterKilled.Raise(*this);
  // The main body stops answering to forces and its collider no longer takes part in contacts;
  // what is left to move is the ragdoll.
  if (auto* body = _mainRigidbody.Get()) body->SetKinematic(true);
  if (auto* collider = _mainCollider.Get()) collider->SetEnabled(false);

  if (_rootTransform && StatisticsManager::Instance().BloodEnabled()) {
    glm::vec3 forward{0.0f};
    if (auto* health = _healthComponent.Get()) forward = health->LastDamageInfo().ForceDirection;
    // The effect lies flat, so only the horizontal part counts: a force of (3, -4, 4) becomes (3,
    // 0, 4), of length 5, and then (0.6, 0, 0.8). A blow straight down leaves nothing.
    forward.y = 0.0f;
    // A kill without force faces the effect the way the character faced.
    if (glm::length(forward) < 1e-4f && _mainTransform) forward = _mainTransform->Forward() * glm::vec3(1, 0, 1);
    // Still near zero when there is no main transform or it faces straight up or down; normalizing
    // a zero vector would divide by zero.
    if (glm::length(forward) < 1e-4f) forward = {0.0f, 0.0f, 1.0f};
    forward = glm::normalize(forward);
    if (EffectSpawner* blood = _killEffect.Get()) SpawnOnGround(*blood, forward, &_killEffectColor);
  }

  SetCurrentCharacterState(CharacterState::Killed);
  HapticManager::Instance().Impact(HapticSettings::Instance().KillCharacter());
}

void CharacterBase::FinishCharacter() {
  // A killed character cannot finish: its ragdoll stays visible and no finish event is raised.
  if (_isFinished || _isKilled) return;
  _isFinished = true;
  HapticManager::Instance().Impact(HapticSettings::Instance().FinishCharacter());
  if (auto* weapons = _weaponController.Get()) weapons->HideWeapons();
  Dispose();
  // Switched off before the event, so listeners find the figure already hidden.
  if (auto* hide = _hideRootTarget.Get()) hide->SetActive(false);
  OnCharacterFinished.Raise(*this);
}

std::optional<glm::vec3> CharacterBase::GroundPointUnderRoot() const {
  eng::Node* root = _rootTransform.Get();
  auto* world = GetScene().FindSystem<eng::PhysicsWorld>();
  if (!root || !world) return std::nullopt;
  glm::vec3 from = root->Position();
  // Only the "Ground" layer is tested, so colliders on other layers between the root and the floor
  // do not stop the ray.
  auto hit = world->Raycast(from, {0, -1, 0}, GroundRayLength, world->Layers().Mask({"Ground"}));
  if (!hit) return std::nullopt;
  // Height comes from the hit, the rest from the root: a root at height 2 above ground at 0.5
  // gives a point at 0.6.
  return glm::vec3(from.x, hit->point.y + GroundLift, from.z);
}

eng::Node* CharacterBase::SpawnOnGround(EffectSpawner& spawner, const glm::vec3& forward, const eng::Color* color) const {
  auto effect = EffectsUtils::Spawn(spawner);
  // The spawn may give no effect, or one without an object; then nothing is coloured, turned or
  // placed.
  eng::Node* object = effect ? effect->EffectObject() : nullptr;
  if (!object) return nullptr;
  if (color) {
    std::vector<eng::ParticleSystem*> systems;
    object->GetComponentsInChildren(systems, true);
    for (eng::ParticleSystem* system : systems) system->SetStartColor(color->ToVec4());
  }
  MoveControllerBase::SetForward(*object, forward);
  // Without ground below it stays where the spawner put it.
  LocateToGround(*object);
  return object;
}

// Only links: a vision given after Initialize is not started here, and the one it replaces is not
// disposed. The same holds for the patrol.
void CharacterBase::SetCharacterVision(CharacterVision* vision) {
  _characterVision = vision;
  ++_linksSerial;
}
void CharacterBase::SetCustomPatrol(CustomPatrol* patrol) {
  _customPatrol = patrol;
  ++_linksSerial;
}

bool CharacterBase::LocateToGround(eng::Node& target) const {
  auto point = GroundPointUnderRoot();
  if (point) target.SetPosition(*point);
  return point.has_value();
}

std::string CharacterBase::AvatarName() const {
  // Without either animator the name is empty, which makes IsBigCharacter false.
  if (auto* animator = _animatorController.Get())
    if (auto* engineAnimator = animator->Animator()) return engineAnimator->AvatarName();
  return {};
}

}  // namespace game
