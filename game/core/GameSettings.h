#pragma once
// Settings assets of the start-up and the scene container: the finish payout figures and
// the interface's fixed texts. Read-only at run time; the asset's values override the
// defaults below. The start-up and the scene container hold them as asset fields
// (eng::Ref<GameSettings>), loaded from ".asset" files in the resource folder.
#include <cstdint>
#include <string>

#include "engine/content/Asset.h"

namespace game {

class GameSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  int32_t MainCurrencyPerFinishedCharacter = 10;  // main currency per character at the finish
  int32_t WinRewardMultiplier = 3;                // factor of the win screen's special reward
  // Whether the player's stored blood switch counts. The game ships without blood (the
  // switch is stored but reads off); a scene for tests or a later build may allow it.
  bool BloodAllowed = false;
};

class TextsSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  std::string PlayerDefaultName = "Player";
  std::string LevelFormat = "关卡 {0}";
  std::string BonusLevel = "Bonus Level";
  std::string BonusLevelFormat = "Bonus Level {0}";
  std::string DayFormat = "Day {0}";
  std::string CurrencyReward = "Reward {0}";
  std::string CurrencyAdditionalReward = "+{0}";
  std::string UnlockRandomFormat = "Unlock random for {0}";
  std::string GetMoneyForAd = "Get money\n{0}";
  std::string ChestRoomInfo = "Get in chest room";
  std::string Unlocked = "Unlocked";
  std::string Use = "Use";
  std::string Used = "Used";
  std::string Play = "Play";
};

}  // namespace game
