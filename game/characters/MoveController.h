#pragma once
// MoveController: the mover of every custom character. It drives the character's main rigid
// body and main transform, sets the animator's run flag as it moves and stops, and stops at
// the sum of both reach radii when the target is a character.
#include "engine/content/Fields.h"
#include "game/characters/CharacterParts.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveControllerBase.h"

namespace game {

class MoveController : public MoveControllerBase {
 public:
  eng::RigidBody* RigidBody() const override;
  eng::Node* RootTransform() const override;
  float MinDistanceToTarget() const override;
  void ContinueMovingTowardsTarget() override;
  void Stop() override;

  CustomCharacter* Character() const { return _customCharacter.Get(); }

  void Describe(eng::Fields& f) override;

 protected:
  void SetIsRun(bool isRun) const;

  // The character's links read every step, as plain pointers (CharacterParts).
  const CharacterParts<CustomCharacter>::Links& CurrentParts() const { return _parts.Read(_customCharacter); }

  eng::Ref<CustomCharacter> _customCharacter;

 private:
  mutable CharacterParts<CustomCharacter> _parts;
};

}  // namespace game
