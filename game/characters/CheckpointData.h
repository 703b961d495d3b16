#pragma once
// Checkpoint records: what a level remembers when the crowd passes a checkpoint, so that a
// revive can put the crowd back and bring back the player's characters that died since.
// They live in memory only and are never saved. Characters and the crowd fill and apply
// them through ICheckpointable; the level keeps one LevelCheckpointData.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"
#include "game/characters/DamageInfo.h"
#include "game/skins/DefaultSkinReward.h"

namespace eng {
class Node;
}

namespace game {

class CharacterBase;

struct CheckpointData {
  virtual ~CheckpointData() = default;

  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
  eng::Ref<eng::Node> Parent;
  eng::Ref<DefaultSkinReward> DefaultSkin;  // the character's own skin; may be empty
  bool IsBigCharacter = false;
  float StartHealth = 0.0f;
  float DistanceToAttack = 0.0f;
  float FovAngle = 0.0f;
  DamageInfo StartDamageInfo;
};

struct CharacterCheckpointData : CheckpointData {
  CharacterTeam Team = CharacterTeam::None;
  bool IsAlive = false;
  eng::Ref<CharacterBase> TargetCharacter;  // the character the record was taken from
};

struct LevelCheckpointData {
  std::vector<std::shared_ptr<CheckpointData>> CharactersDatas;  // in the level's character order
  std::shared_ptr<CheckpointData> CrowdControllerData;
};

class ICheckpointable {
 public:
  virtual ~ICheckpointable() = default;
  virtual std::shared_ptr<CheckpointData> GetCheckpointData() = 0;
  virtual void ApplyCheckpointData(const CheckpointData& data) = 0;
};

}  // namespace game
