#pragma once
// Key-card colours and what the level needs to know of a placed key card: its colour. The
// level counts the cards placed in it at the match start and the cards the player picked up.
#include <cstdint>

#include "engine/content/Fields.h"

namespace game {

enum class KeyCardType : int32_t { None = 0, Red = 1, Green = 2, Blue = 3 };

// Implemented by the key-card pick-up triggers placed in a level.
class IKeyCardPlacement {
 public:
  virtual ~IKeyCardPlacement() = default;
  virtual KeyCardType CardType() const = 0;
};

}  // namespace game

template <>
struct eng::EnumNames<game::KeyCardType> {
  static constexpr eng::EnumName<game::KeyCardType> Items[] = {{"None", game::KeyCardType::None},
                                                                {"Red", game::KeyCardType::Red},
                                                                {"Green", game::KeyCardType::Green},
                                                                {"Blue", game::KeyCardType::Blue}};
};
