#pragma once
// Rewards: settings assets that know how to present themselves (icon, text, type, weight)
// and how to grant themselves (Collect). Reward popups, the chest room and the daily
// rewards work on rewards only through RewardSO. The currency rewards add an amount to a
// currency handler; a chest grants one of its contents. Skin rewards come with the skin
// store's reward types.
//
// RewardMultiplier and a chest's chosen content are run-time state of the loaded asset:
// never saved, fresh at the next run.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"

namespace game {

// The reward kinds; the same strings pick a currency's counter on the top panel.
struct RewardTypes {
  static constexpr std::string_view CurrencyMain = "Main";
  static constexpr std::string_view Skin = "Skin";
  static constexpr std::string_view Key = "Key";
  static constexpr std::string_view Chest = "Chest";
};

// A reward that has a count to show (currency amounts).
class IHasAmount {
 public:
  virtual int32_t Amount() const = 0;

 protected:
  ~IHasAmount() = default;
};

class RewardSO : public eng::Asset {
 public:
  // Granting it now would give the player something.
  virtual bool CanCollect() const = 0;
  // Ranking value when rewards are compared.
  virtual float RewardWeight() const = 0;
  // One of RewardTypes.
  virtual std::string RewardType() const = 0;
  // Resource path of the icon; empty: none.
  virtual std::string Sprite() const = 0;
  virtual std::string Text() const = 0;
  virtual std::string Id() const { return Text(); }
  virtual void Collect() = 0;
  // Applies an owned reward; most rewards have nothing to apply.
  virtual void Use() {}
};

// A reward handed to a holder H as a value D.
template <class H, class D>
class CustomizableRewardSO : public RewardSO {
 public:
  virtual H& Handler() const = 0;
  void Collect() override { Handler().AddResource(DataForAdd()); }

 protected:
  virtual D DataForAdd() const = 0;
};

// An amount of a currency, scaled by a run-time multiplier (a watched video's bonus).
template <class H>
class CurrencyRewardSO : public CustomizableRewardSO<H, int32_t>, public IHasAmount {
 public:
  int32_t Amount() const override { return amountToAdd; }
  // The multiplied amount, halves going to the even neighbour (2.5 gives 2, 7.5 gives 8).
  int32_t AmountToAdd() const {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(RewardMultiplier) * Amount()));
  }

  void Describe(eng::Fields& f) override { f("amountToAdd", amountToAdd); }

  int32_t amountToAdd = 0;        // set in the asset
  float RewardMultiplier = 1.0f;  // run-time only

 protected:
  int32_t DataForAdd() const override { return AmountToAdd(); }
};

}  // namespace game
