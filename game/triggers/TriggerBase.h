#pragma once
// TriggerBase: a zone that reacts to characters walking into it. A character's collision
// controller calls, for one entry of one of its body parts: AliveTrigger when the character
// is alive, then PlayerTeamTrigger when it is a crowd member (team Player), then AnyTrigger
// always; ExitTrigger when it leaves. The base reactions play the zone's sounds for that
// case (throttled by _triggerMulticallInfo) and switch a one-shot zone's collider off;
// subclasses call them first, then do their own work. All three run for one entry even when
// the first switched the collider off.
//
// Lives on the node of its trigger collider; from its first frame it listens for its level's
// disposal and stops its work then (Dispose).
// Must not know: which character parts report (the character module decides).
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/ICharacterTrigger.h"
#include "game/core/MulticallLockerManager.h"

namespace eng {
class Collider;
}

namespace game {

class LevelBase;

class TriggerBase : public eng::Component, public ICharacterTrigger {
 public:
  void OnCreated() override {}
  void OnFirstFrame() override;
  void OnDestroyed() override {}

  void AnyTrigger(CharacterBase& character) override;
  void ExitTrigger(CharacterBase&) override {}
  void PlayerTeamTrigger(CharacterBase& character) override;
  void AliveTrigger(CharacterBase& character) override;
  // Switches the zone's own node off.
  virtual void DisableObject();
  // A one-shot zone switches its collider off.
  virtual void TryDisableTrigger();
  // Drops the level subscription; subclasses drop theirs and call this.
  virtual void Dispose();

  eng::Collider* TriggerCollider() const;
  void SetTriggerCollider(eng::Collider* collider);
  bool ShouldDisableAfterTrigger() const { return _shouldDisableAfterTrigger; }
  void SetShouldDisableAfterTrigger(bool oneShot) { _shouldDisableAfterTrigger = oneShot; }
  void SetSounds(std::vector<std::string> any, std::vector<std::string> player, std::vector<std::string> alive);
  void SetTriggerMulticallInfo(MulticallInfo info) { _triggerMulticallInfo = std::move(info); }

  void Describe(eng::Fields& f) override;

 protected:
  // The level this zone belongs to: the one it sits in, else the loaded one.
  LevelBase* Level() const;

 private:
  // Plays one sound of the list (throttled), then the one-shot switch.
  void OnCollision(const std::vector<std::string>& sounds);

  eng::Ref<eng::Collider> _triggerCollider;  // empty: the first collider on this node
  bool _shouldDisableAfterTrigger = false;
  std::vector<std::string> _anyTriggerCollisionSounds;
  std::vector<std::string> _playerTriggerCollisionSounds;
  std::vector<std::string> _aliveTriggerCollisionSounds;
  MulticallInfo _triggerMulticallInfo = MulticallInfo::Default;

  eng::Ref<LevelBase> _disposedLevel;  // whose OnLevelDisposed we hold
  eng::Subscription _levelDisposed;
};

}  // namespace game
