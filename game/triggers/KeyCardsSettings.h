#pragma once
// KeyCardsSettings: the look of each key-card colour on the game screen's counters (the
// card picture and its tint). Content: "Triggers/KeyCardsSettings.asset".
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "game/levels/KeyCardType.h"

namespace game {

struct KeyCardInfo {
  KeyCardType CardType = KeyCardType::None;
  std::string CardSprite;           // sprite path; empty: a flat card
  eng::Color CardColor{1, 1, 1, 1};  // tint of the picture
  void Describe(eng::Fields& f) {
    f("CardType", CardType);
    f("CardSprite", CardSprite);
    f("CardColor", CardColor);
  }
};

class KeyCardsSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override { f("_keyCardInfos", _keyCardInfos); }
  // The first entry of that colour; none when the settings lack it.
  const KeyCardInfo* GetKeyCardInfo(KeyCardType type) const;

  std::vector<KeyCardInfo> _keyCardInfos;
};

}  // namespace game
