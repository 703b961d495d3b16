/*
 * Ties each settings member to a content field of the same name. The quoted names are the keys
 * looked for in the asset, so renaming one also means changing the asset files.
 */
#include "game/core/GameSettings.h"

#include "engine/content/Fields.h"

namespace game {

void GameSettings::Describe(eng::Fields& f) {
  f("MainCurrencyPerFinishedCharacter", MainCurrencyPerFinishedCharacter);
  f("WinRewardMultiplier", WinRewardMultiplier);
  f("BloodAllowed", BloodAllowed);
}

// Several of these texts carry a {0} placeholder for a value, so replacements given in an asset
// need to keep it where the default has one.
void TextsSettings::Describe(eng::Fields& f) {
  f("PlayerDefaultName", PlayerDefaultName);
  f("LevelFormat", LevelFormat);
  f("BonusLevel", BonusLevel);
  f("BonusLevelFormat", BonusLevelFormat);
  f("DayFormat", DayFormat);
  f("CurrencyReward", CurrencyReward);
  f("CurrencyAdditionalReward", CurrencyAdditionalReward);
  f("UnlockRandomFormat", UnlockRandomFormat);
  f("GetMoneyForAd", GetMoneyForAd);
  f("ChestRoomInfo", ChestRoomInfo);
  f("Unlocked", Unlocked);
  f("Use", Use);
  f("Used", Used);
  f("Play", Play);
}

ENG_ASSET(GameSettings);
ENG_ASSET(TextsSettings);

}  // namespace game
