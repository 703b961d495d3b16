/*
 * Finds a colour's look by linear scan; the returned pointer aims into the list, so changing the
 * list can invalidate it.
 */
#include "game/triggers/KeyCardsSettings.h"

#include "engine/content/TypeRegistry.h"

namespace game {

const KeyCardInfo* KeyCardsSettings::GetKeyCardInfo(KeyCardType type) const {
  for (const KeyCardInfo& info : _keyCardInfos)
    if (info.CardType == type) return &info;
  return nullptr;
}

ENG_ASSET(KeyCardsSettings);

}  // namespace game
