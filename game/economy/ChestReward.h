#pragma once
// ChestReward: a chest holding one reward drawn at random from its possible contents. The
// draw happens the first time the content is asked for and stays for the loaded asset's
// life (not saved). A chest without contents cannot be collected: it says so in the log.
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/economy/RewardSO.h"

namespace game {

class ChestReward : public RewardSO {
 public:
  // The chosen content; null when the chest lists none.
  RewardSO* Reward();

  bool CanCollect() const override { return !_availableRewards.empty(); }
  float RewardWeight() const override { return 0.0f; }
  std::string RewardType() const override { return std::string(RewardTypes::Chest); }
  std::string Sprite() const override { return _chestSprite; }
  std::string Text() const override { return "Chest"; }
  void Collect() override;

  // Content, for chests built in code.
  void SetContent(std::vector<RewardSO*> rewards, std::string sprite = {});

  void Describe(eng::Fields& f) override;

 private:
  std::vector<eng::Ref<RewardSO>> _availableRewards;
  std::string _chestSprite;  // resource path of the chest's icon
  eng::Ref<RewardSO> _reward;
};

}  // namespace game
