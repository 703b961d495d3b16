/*
 * Draws one reward from the list on first need and keeps it, so the content shown by Reward is the
 * one Collect grants.
 */
#include "game/economy/ChestReward.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "game/core/RandomUtils.h"

namespace game {

ENG_ASSET(ChestReward);

void ChestReward::Describe(eng::Fields& f) {
  f("_availableRewards", _availableRewards);
  f("_chestSprite", _chestSprite);
}

void ChestReward::SetContent(std::vector<RewardSO*> rewards, std::string sprite) {
  _availableRewards.assign(rewards.begin(), rewards.end());
  _chestSprite = std::move(sprite);
  // Forgets the earlier draw, which may not be in the new list.
  _reward.Reset();
}

RewardSO* ChestReward::Reward() {
  // A drawn entry that is null leaves _reward unset, so the next call draws again.
  if (!_reward && !_availableRewards.empty()) {
    int pick = RandomUtils::Range(0, static_cast<int>(_availableRewards.size()));
    _reward = _availableRewards[static_cast<size_t>(pick)].Get();
  }
  return _reward.Get();
}

void ChestReward::Collect() {
  RewardSO* content = Reward();
  if (!content) {
    eng::Log::Error("ChestReward '" + ResourcePath() + "': _availableRewards is empty; nothing to collect");
    return;
  }
  content->Collect();
}

}  // namespace game
