/*
 * Lets a crowd member's step turn a damage zone off and shows the press on the animator and the
 * wires. _isPressed is the one piece of state a checkpoint records, and a restore repaints the
 * wires from it. The restore does not touch the zone, which has checkpoint methods of its own.
 */
#include "game/hazards/DeactivateObstacle.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/DamageTrigger.h"
#include "game/hazards/ObstacleCheckpointData.h"

namespace game {

ENG_COMPONENT(DeactivateObstacle);

void DeactivateObstacle::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_obstacle", _obstacle);
  f("_animator", _animator);
  f("_wires", _wires);
  f("_active", _active);
  f("_inactive", _inactive);
}

void DeactivateObstacle::SetObstacle(DamageTrigger* obstacle) { _obstacle = obstacle; }

void DeactivateObstacle::SetWires(std::vector<eng::Ref<eng::MeshRenderer>> wires, eng::MaterialAsset* active,
                                  eng::MaterialAsset* inactive) {
  _wires = std::move(wires);
  _active = active;
  _inactive = inactive;
}

void DeactivateObstacle::OnFirstFrame() {
  TriggerBase::OnFirstFrame();
  PaintWires(true);
}

void DeactivateObstacle::PlayerTeamTrigger(CharacterBase& character) {
  TriggerBase::PlayerTeamTrigger(character);
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(ObstacleTriggerBase::ActivateAnimation);
  // _isPressed is not tested first, so a repeated step calls Deactivate again and gives a blinking
  // zone a full new period off.
  if (DamageTrigger* zone = _obstacle.Get()) zone->Deactivate();
  _isPressed = true;
  PaintWires(false);
}

void DeactivateObstacle::PaintWires(bool live) {
  eng::MaterialAsset* material = live ? _active.Get() : _inactive.Get();
  // Without a material for this state the wires keep the look they have.
  if (!material) return;
  for (auto& wire : _wires)
    if (eng::MeshRenderer* renderer = wire.Get()) renderer->SetSharedMaterial(material->Get());
}

std::shared_ptr<CheckpointData> DeactivateObstacle::GetCheckpointData() {
  auto record = std::make_shared<ObstacleCheckpointData>();
  record->IsUsed = _isPressed;
  return record;
}

void DeactivateObstacle::ApplyCheckpointData(const CheckpointData& data) {
  auto* record = dynamic_cast<const ObstacleCheckpointData*>(&data);
  if (!record) return;
  _isPressed = record->IsUsed;
  PaintWires(!_isPressed);
}

std::function<void()> DeactivateObstacle::SaveCheckpointState() {
  // The record is taken now, not when the returned function runs. The function shares ownership of
  // the record but holds the button by Ref, so it does nothing once the button is gone.
  std::shared_ptr<CheckpointData> record = GetCheckpointData();
  eng::Ref<DeactivateObstacle> self(this);
  return [self, record] {
    if (DeactivateObstacle* button = self.Get()) button->ApplyCheckpointData(*record);
  };
}

}  // namespace game
