#pragma once
// CharacterBase: every figure in a level (crowd members, free characters, guards). It owns
// the character's team and state and links the components that do the work (health,
// collisions, animation, ragdoll), starts and stops them in a fixed order, reacts to death
// (dispose, ragdoll falls, event, effects, state Killed), hides the character at the finish,
// places effects on the ground, and saves and restores its settings at checkpoints (its
// pose and parent, default skin, start health, start damage, attack cone). The level finds
// every character under its root at start, subscribes to team changes, then calls
// Initialize; at the end, Dispose. Characters are never destroyed during play: a killed one
// stays as a ragdoll, a finished one is switched off.
// Must not know: the level, the crowd, input.
#include "engine/content/Fields.h"
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"
#include "game/characters/MoveTargetInfo.h"
#include "game/characters/CheckpointData.h"

namespace eng {
class Collider;
class Node;
class RigidBody;
}  // namespace eng

namespace game {

class AnimatorControllerBase;
class AutoDamageController;
class CharacterCollisionController;
class CharacterVision;
class CustomPatrol;
class DefaultSkinReward;
class EffectSpawner;
class HealthComponent;
class RagdollControllerBase;
class WeaponController;

class CharacterBase : public eng::Component, public ICheckpointable {
 public:
  CharacterBase();
  ~CharacterBase() override;

  // (old team, new team, character): raised by every write of the team, also an unchanged one.
  eng::Event<CharacterTeam, CharacterTeam, CharacterBase&> OnCharacterTeamChanged;
  // Raised once, when the character dies.
  eng::Event<CharacterBase&> OnCharacterKilled;
  eng::Event<CharacterBase&> OnCharacterFinished;
  // The new state; only when it changes.
  eng::Event<CharacterState> OnCharacterStateChanged;

  // A CharacterCheckpointData with every field filled.
  std::shared_ptr<CheckpointData> GetCheckpointData() override;
  // On a fresh character, before its Initialize: pose and parent of its own node, default
  // skin, start health, start damage, attack cone. Not the team: the level decides that.
  void ApplyCheckpointData(const CheckpointData& data) override;
  virtual void Initialize();
  virtual void Dispose();

  // State Attack; called by automatic combat at each attack.
  void Attack() { SetCurrentCharacterState(CharacterState::Attack); }
  // Called by the finish trigger for a crowd member that enters it: disposed, hidden, event.
  void FinishCharacter();

  // --- team and state ---
  CharacterTeam GetCharacterTeam() const { return _characterTeam; }
  void SetCharacterTeam(CharacterTeam team);
  CharacterState CurrentCharacterState() const { return _currentCharacterState; }
  void SetCurrentCharacterState(CharacterState state);
  CharacterTeam StartCharacterTeam() const { return _startCharacterTeam; }
  void SetStartCharacterTeam(CharacterTeam team) { _startCharacterTeam = team; }
  // The character's own skin; may be empty.
  DefaultSkinReward* DefaultSkin() const { return _defaultSkin.Get(); }
  void SetDefaultSkin(DefaultSkinReward* skin);
  // Health above 0.
  bool IsAlive() const;
  bool IsFinished() const { return _isFinished; }

  // --- links ---
  HealthComponent* GetHealthComponent() const { return _healthComponent.Get(); }
  CharacterCollisionController* CharacterCollision() const { return _characterCollision.Get(); }
  RagdollControllerBase* RagdollController() const { return _ragdollController.Get(); }
  AnimatorControllerBase* AnimatorController() const { return _animatorController.Get(); }
  // Who the character sees in its cone (optional; automatic combat acts on it).
  CharacterVision* GetCharacterVision() const { return _characterVision.Get(); }
  void SetCharacterVision(CharacterVision* vision);
  // The route a guard walks (optional).
  CustomPatrol* GetCustomPatrol() const { return _customPatrol.Get(); }
  void SetCustomPatrol(CustomPatrol* patrol);
  // Optional until every template carries combat and weapons.
  AutoDamageController* GetAutoDamageController() const { return _autoDamageController.Get(); }
  WeaponController* GetWeaponController() const { return _weaponController.Get(); }
  // This character as a move target for others; MinDistanceToTarget is its reach radius.
  const std::shared_ptr<MoveTargetInfo>& GetMoveTargetInfo() const { return _moveTargetInfo; }
  eng::Node* RootTransform() const { return _rootTransform.Get(); }
  eng::Node* MainTransform() const { return _mainTransform.Get(); }
  eng::Node* TargetPoint() const { return _targetPoint.Get(); }
  eng::Node* HideRootTarget() const { return _hideRootTarget.Get(); }
  eng::RigidBody* RootRigidbody() const { return _rootRigidbody.Get(); }
  eng::RigidBody* MainRigidbody() const { return _mainRigidbody.Get(); }
  eng::Collider* MainCollider() const { return _mainCollider.Get(); }
  const eng::Color& KillEffectColor() const { return _killEffectColor; }
  // The blood effect spawned at death (when blood is on); may be empty.
  EffectSpawner* KillEffect() const { return _killEffect.Get(); }

  // Links set in code, for the few tests that need a bare character rather than a figure
  // from the shipped template (tests/game/support/CharacterBuilder.h).
  struct Links {
    HealthComponent* health = nullptr;
    CharacterCollisionController* collision = nullptr;
    RagdollControllerBase* ragdoll = nullptr;
    AnimatorControllerBase* animator = nullptr;
    eng::Node* rootTransform = nullptr;
    eng::Node* mainTransform = nullptr;
    eng::Node* targetPoint = nullptr;
    eng::Node* hideRootTarget = nullptr;
    eng::RigidBody* rootRigidbody = nullptr;
    eng::RigidBody* mainRigidbody = nullptr;
    eng::Collider* mainCollider = nullptr;
    AutoDamageController* autoDamage = nullptr;
    WeaponController* weapons = nullptr;
  };
  void SetLinks(const Links& links);
  // Moves whenever a link is set again (content loaded, SetLinks, SetCharacterVision): a
  // component that keeps raw copies of links it reads every step reads them again then.
  uint64_t LinksSerial() const { return _linksSerial; }

  // The avatar name the animator carries ("big_unitAvatar" for big characters); empty when
  // there is no animator.
  std::string AvatarName() const;
  bool IsBigCharacter() const { return AvatarName() == BigAvatarName; }
  static constexpr const char* BigAvatarName = "big_unitAvatar";

  void OnCreated() override;
  void Describe(eng::Fields& f) override;

 protected:
  // Runs when health reaches 0 or less; once.
  virtual void KillCurrentCharacter();
  // Places `target` on the ground under the root bone (a ray down at most 100 units against
  // "Ground"); left where it is when nothing is hit. True when placed.
  bool LocateToGround(eng::Node& target) const;
  // The point on the ground under the root bone (lifted a little), if there is ground.
  std::optional<glm::vec3> GroundPointUnderRoot() const;
  // Spawns an effect from its spawner, turned to `forward` and placed on the ground; its
  // particle systems start in `color` when one is given. The effect object, or nullptr.
  eng::Node* SpawnOnGround(EffectSpawner& spawner, const glm::vec3& forward, const eng::Color* color) const;

 private:
  void OnHealthChanged(float health);
  // A link the template must set; logs the field and the character when it is missing.
  bool Require(const void* link, const char* field) const;

  CharacterTeam _startCharacterTeam = CharacterTeam::None;
  eng::Ref<CharacterCollisionController> _characterCollision;
  eng::Ref<AutoDamageController> _autoDamageController;
  eng::Ref<HealthComponent> _healthComponent;
  eng::Ref<WeaponController> _weaponController;
  std::shared_ptr<MoveTargetInfo> _moveTargetInfo;
  eng::Ref<EffectSpawner> _killEffect;
  eng::Ref<eng::Node> _hideRootTarget;
  eng::Ref<eng::Node> _targetPoint;
  eng::Ref<eng::RigidBody> _rootRigidbody;
  eng::Ref<eng::RigidBody> _mainRigidbody;
  eng::Ref<eng::Node> _rootTransform;
  eng::Ref<eng::Node> _mainTransform;
  eng::Ref<eng::Collider> _mainCollider;
  eng::Ref<RagdollControllerBase> _ragdollController;
  eng::Ref<AnimatorControllerBase> _animatorController;
  eng::Ref<CharacterVision> _characterVision;  // optional
  eng::Ref<CustomPatrol> _customPatrol;        // optional
  eng::Color _killEffectColor{0.6f, 0.05f, 0.05f, 1.0f};  // start colour of the blood effect
  eng::Ref<DefaultSkinReward> _defaultSkin;
  CharacterTeam _characterTeam = CharacterTeam::None;
  CharacterState _currentCharacterState = CharacterState::None;
  uint64_t _linksSerial = 0;  // beside the team: the movers read both every step

  eng::Subscription _healthSubscription;
  eng::Ref<HealthComponent> _subscribedHealth;  // whose OnHealthChanged we hold
  bool _isKilled = false;
  bool _isFinished = false;
};

}  // namespace game
