/*
 * The count is widened to 64 bits before each multiplication and the product is clamped back to
 * int32, so an oversized reward pays the limit instead of wrapping. Collect reuses the
 * unmultiplied reward, which is already clamped once.
 */
#include "game/economy/FinishReward.h"

#include <algorithm>
#include <limits>

#include "game/core/GameContainer.h"
#include "game/core/GameSettings.h"
#include "game/economy/MainMoneyHandler.h"

namespace game {
namespace {
int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

const GameSettings& FinishReward::Settings() {
  // The scene container is the one home of the game settings.
  return GameContainer::Instance().GetGameSettings();
}

int32_t FinishReward::ForFinishedCharacters(int32_t finishedCharacters) {
  // A negative count pays nothing. Three characters at a rate of 50 give 150, which Collect with
  // multiplier 3 turns into 450.
  return Saturated(static_cast<int64_t>(std::max(finishedCharacters, 0)) * Settings().MainCurrencyPerFinishedCharacter);
}

int32_t FinishReward::Collect(int32_t finishedCharacters, int32_t multiplier) {
  int32_t paid = Saturated(static_cast<int64_t>(ForFinishedCharacters(finishedCharacters)) * multiplier);
  MainMoneyHandler::Instance().AddResource(paid);
  return paid;
}

}  // namespace game
