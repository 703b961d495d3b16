#pragma once
// PickUpKeyCardTrigger: a key card lying in the level. The first crowd member that touches
// it hands the card to the level's count for its colour, with a haptic and its pick-up
// effect, and the card switches itself off. The level counts the cards placed in it from
// these zones when the match starts.
//
// For a checkpoint the card remembers whether it still lay there; restoring one stored
// before it was picked lays it down again (the level puts its count back).
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "game/levels/KeyCardType.h"
#include "game/levels/LevelObjectCheckpoint.h"
#include "game/triggers/TriggerBase.h"

namespace game {

class EffectSpawner;

class PickUpKeyCardTrigger : public TriggerBase, public IKeyCardPlacement, public ILevelObjectCheckpoint {
 public:
  void PlayerTeamTrigger(CharacterBase& character) override;

  KeyCardType CardType() const override { return _keyCardType; }
  void SetKeyCardType(KeyCardType type) { _keyCardType = type; }
  void SetTriggerEffect(EffectSpawner* effect);

  std::function<void()> SaveCheckpointState() override;

  void Describe(eng::Fields& f) override;

 private:
  KeyCardType _keyCardType = KeyCardType::None;
  // Spawn it detached (UseSourceTransform false): the card switches off at once.
  eng::Ref<EffectSpawner> _triggerEffect;
};

}  // namespace game
