#pragma once
// The small value types of skins: how a skin is obtained (SkinGetType), where the player
// stands with it (SkinState), a requirement or stored progress (SkinProgressInfo) and what a
// skin store adds and removes (SkinValue). Saved in the store under the skin store's keys.
#include <cstdint>
#include <string>

#include "engine/content/Fields.h"

namespace game {

enum class SkinGetType : int32_t {
  MainCurrency = 0,
  PremiumCurrency = 1,
  ChestRoom = 2,
  Days = 3,
  Level = 4,
  Ads = 5,
  PercentProgress = 6,
  None = 7,
};

enum class SkinState : int32_t { Locked = 0, Unlocked = 1, Used = 2 };

struct SkinProgressInfo {
  SkinGetType Type = SkinGetType::MainCurrency;
  int32_t Value = 0;
  bool operator==(const SkinProgressInfo&) const = default;
  void Describe(eng::Fields& f) {
    f("Type", Type);
    f("Value", Value);
  }
};

struct SkinValue {
  std::string SkinId;
  SkinProgressInfo Progress;  // Value 0: the skin itself
  void Describe(eng::Fields& f) {
    f("SkinId", SkinId);
    f("Progress", Progress);
  }
};

struct SkinTypes {
  static constexpr const char* Default = "Default";  // the game's one store
};

}  // namespace game

template <>
struct eng::EnumNames<game::SkinGetType> {
  static constexpr eng::EnumName<game::SkinGetType> Items[] = {
      {"MainCurrency", game::SkinGetType::MainCurrency},
      {"PremiumCurrency", game::SkinGetType::PremiumCurrency},
      {"ChestRoom", game::SkinGetType::ChestRoom},
      {"Days", game::SkinGetType::Days},
      {"Level", game::SkinGetType::Level},
      {"Ads", game::SkinGetType::Ads},
      {"PercentProgress", game::SkinGetType::PercentProgress},
      {"None", game::SkinGetType::None}};
};
