#pragma once
// Picking rewards: the collectable ones, best or worst first by RewardWeight (equal weights
// keep their order), cut to `count` (all of them when fewer).
#include <cstdint>
#include <vector>

namespace game {

class RewardSO;

struct ResourceUtils {
  static std::vector<RewardSO*> BestReward(const std::vector<RewardSO*>& rewards, int32_t count);
  static std::vector<RewardSO*> WorstReward(const std::vector<RewardSO*>& rewards, int32_t count);
};

}  // namespace game
