#pragma once
// FreeCharacters: a cage. It is a plain door (it always opens) whose opening also frees the
// characters locked in it: each living prisoner joins team Player (it fights guards on its
// way), is set to MoveToCrowd and runs to the crowd's main point; the cage parts stop being
// kinematic and fall apart. A prisoner becomes a crowd member only when it touches the
// crowd's recruit zone, which plays the join effect; one killed on the way never joins.
//
// While the cage is closed its prisoners carry an enabled CagedCharacter: the crowd's recruit
// zone passes them over, so a crowd whose zone reaches through the bars cannot take in members
// it could never lead out.
//
// For a checkpoint stored before the cage opened, restoring stands the cage parts back up and
// returns the living prisoners that have not joined the crowd yet to their places.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "game/triggers/OpenDoorTrigger.h"

namespace eng {
class RigidBody;
}

namespace game {

class CharacterBase;
class CustomCharacter;

// Marks a character locked in a closed cage; enabled while it is held.
class CagedCharacter : public eng::Component {
 public:
  static bool IsCaged(const CharacterBase& character);
};

class FreeCharacters : public OpenDoorNoLockTrigger {
 public:
  void OnCreated() override;
  void OnFirstFrame() override;
  void TryOpen(bool isSuccess) override;

  std::function<void()> SaveCheckpointState() override;

  const std::vector<eng::Ref<CustomCharacter>>& Prisoners() const { return _characters; }
  void SetPrisoners(std::vector<eng::Ref<CustomCharacter>> prisoners) { _characters = std::move(prisoners); }
  void SetCageParts(std::vector<eng::Ref<eng::RigidBody>> parts) { _rigidbodies = std::move(parts); }
  void SetMaxSpeedToTarget(float speed) { _maxSpeedToTarget = speed; }

  void Describe(eng::Fields& f) override;

 private:
  void FreePrisoner(CustomCharacter& prisoner);
  static void SetCaged(CharacterBase& prisoner, bool caged);
  void CagePrisoners();

  std::vector<eng::Ref<CustomCharacter>> _characters;  // the prisoners, freed in list order
  std::vector<eng::Ref<eng::RigidBody>> _rigidbodies;  // the cage parts, kinematic until opened
  float _maxSpeedToTarget = 6.0f;                      // units per second; kept on the run's target record
};

}  // namespace game
