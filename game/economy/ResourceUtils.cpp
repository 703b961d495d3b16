/*
 * Filters, sorts and cuts a reward list in one shared routine; best and worst differ only in the
 * comparison they pass. The caller's list is left untouched.
 */
#include "game/economy/ResourceUtils.h"

#include <algorithm>

#include "game/economy/RewardSO.h"

namespace game {
namespace {
template <class Before>
std::vector<RewardSO*> Pick(const std::vector<RewardSO*>& rewards, int32_t count, Before before) {
  std::vector<RewardSO*> picked;
  for (RewardSO* reward : rewards)
    if (reward && reward->CanCollect()) picked.push_back(reward);
  std::stable_sort(picked.begin(), picked.end(), before);
  // Must come before the cast: a negative count would turn into a huge size_t and keep everything.
  if (count < 0) count = 0;
  if (picked.size() > static_cast<size_t>(count)) picked.resize(static_cast<size_t>(count));
  return picked;
}
}  // namespace

std::vector<RewardSO*> ResourceUtils::BestReward(const std::vector<RewardSO*>& rewards, int32_t count) {
  // Weights 1, 3, 3, 2 with a count of 2 give the two 3s, in list order.
  return Pick(rewards, count, [](RewardSO* a, RewardSO* b) { return a->RewardWeight() > b->RewardWeight(); });
}

std::vector<RewardSO*> ResourceUtils::WorstReward(const std::vector<RewardSO*>& rewards, int32_t count) {
  return Pick(rewards, count, [](RewardSO* a, RewardSO* b) { return a->RewardWeight() < b->RewardWeight(); });
}

}  // namespace game
