#pragma once
// DeactivateObstacle: a switch on the floor. A crowd member stepping on it turns its damage
// zone off and its wires from the live material to the dead one. A blinking zone comes back
// on with its next blink; a steady one stays off.
// Must not know: what the zone kills.
#include <vector>

#include "engine/render/MaterialAsset.h"
#include "engine/scene/Ref.h"
#include "game/characters/CheckpointData.h"
#include "game/levels/LevelObjectCheckpoint.h"
#include "game/triggers/TriggerBase.h"

namespace eng {
class Animator;
class MeshRenderer;
}  // namespace eng

namespace game {

class DamageTrigger;

class DeactivateObstacle : public TriggerBase, public ILevelObjectCheckpoint {
 public:
  void OnFirstFrame() override;
  void PlayerTeamTrigger(CharacterBase& character) override;

  // Pressed or not, and putting that back at a restore.
  std::shared_ptr<CheckpointData> GetCheckpointData();
  void ApplyCheckpointData(const CheckpointData& data);
  std::function<void()> SaveCheckpointState() override;

  void SetObstacle(DamageTrigger* obstacle);
  void SetWires(std::vector<eng::Ref<eng::MeshRenderer>> wires, eng::MaterialAsset* active, eng::MaterialAsset* inactive);
  bool IsPressed() const { return _isPressed; }

  void Describe(eng::Fields& f) override;

 private:
  void PaintWires(bool live);

  eng::Ref<DamageTrigger> _obstacle;
  eng::Ref<eng::Animator> _animator;                // optional
  std::vector<eng::Ref<eng::MeshRenderer>> _wires;  // painted live until pressed
  eng::Ref<eng::MaterialAsset> _active;             // live wires
  eng::Ref<eng::MaterialAsset> _inactive;           // dead wires
  bool _isPressed = false;
};

}  // namespace game
