#pragma once
// CurrencyDataSO: a currency's settings: the balance of a player with nothing saved, and the
// currency's icon. Read-only at run time.
#include <cstdint>
#include <string>

#include "engine/content/Asset.h"

namespace game {

class CurrencyDataSO : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  int32_t defaultValue = 0;  // balance of a fresh install
  std::string sprite;        // resource path of the icon; empty: none
};

}  // namespace game
