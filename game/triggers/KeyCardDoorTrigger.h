#pragma once
// KeyCardDoorTrigger: a door that opens once the crowd has picked up enough key cards of the
// colours it asks for. The conditions are tested in list order against the level's count;
// the first one that fails reports the missing colour (the level tells the card counter to
// shake and the game screen to say why) and the rest are not tested. Cards are not used up,
// so the same cards open every door they satisfy. With the level manager's debug flag set
// every such door opens.
#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "game/levels/KeyCardType.h"
#include "game/triggers/OpenDoorTrigger.h"

namespace game {

struct OpenKeyCardInfo {
  KeyCardType Type = KeyCardType::None;
  int32_t Count = 1;  // cards of that colour needed

  void Describe(eng::Fields& f) {
    f("Type", Type);
    f("Count", Count);
  }
};

class KeyCardDoorTrigger : public OpenDoorTrigger {
 public:
  bool CanOpen() override;

  const std::vector<OpenKeyCardInfo>& OpenConditions() const { return _openConditions; }
  void SetOpenConditions(std::vector<OpenKeyCardInfo> conditions) { _openConditions = std::move(conditions); }

  void Describe(eng::Fields& f) override;

 private:
  std::vector<OpenKeyCardInfo> _openConditions;  // none: opens at the first entry
};

}  // namespace game
