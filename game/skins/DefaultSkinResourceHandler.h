#pragma once
// DefaultSkinResourceHandler: the game's one skin store, whose skins dress the whole crowd.
// It keeps which skins the player owns (in the order obtained), which one is worn, the
// stored progress toward skins earned step by step (videos, percent progress) and which skin
// percent progress goes to now. Saved in the default save file under "default_..." keys at
// the end of every frame that changed them and on pause.
//
// Content (Prefabs/DefaultSkinResourceHandler.prefab): the default skins every player owns
// (the first is the store's default), all available skins (defaults included: the worn skin
// is looked up there) and the skins percent progress can win. Start-up forces the store
// with DummyCall, which grants the default skins and, on a fresh install, wears the first.
// Characters of the player's team read UsedSkinReward and listen to OnChangeUsedSkin.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DataSaverBase.h"
#include "game/skins/DefaultSkinReward.h"
#include "game/skins/SkinTypes.h"

namespace game {

class DefaultSkinResourceHandler : public DataSaverBase<DefaultSkinResourceHandler> {
 public:
  static constexpr std::string_view ProgressSkinsKey = "skins_progress_key";
  static constexpr std::string_view PurchasedSkinsKey = "purchased_skins_key";
  static constexpr std::string_view UsedSkinKey = "used_skins_key";
  static constexpr std::string_view LastProgressSkinKey = "last_progress_skin_key";

  // The newly worn skin; may be none when the worn id is not among the available skins.
  eng::Event<DefaultSkinReward*> OnChangeUsedSkin;

  // Grants the default skins (wearing the first on a fresh install).
  void DummyCall() override { CheckDefaultPurchased(); }

  std::string Prefix() const { return "default"; }
  // The save key of a suffix constant: prefix + "_" + suffix.
  std::string KeyOf(std::string_view suffix) const;

  const std::string& UsedSkin() const { return _usedSkin; }
  bool IsUseDefaultSkin() const;
  // The first available skin whose id is worn; none when the worn id is not available.
  DefaultSkinReward* UsedSkinReward() const;
  const std::vector<eng::Ref<DefaultSkinReward>>& AvailableSkins() const { return _availableSkins; }
  const std::vector<eng::Ref<DefaultSkinReward>>& DefaultSkins() const { return _defaultSkins; }
  // The available skins the player does not own, in list order.
  std::vector<DefaultSkinReward*> NotPurchasedSkins() const;
  const std::vector<std::string>& PurchasedSkins() const { return _purchasedSkins; }
  const std::string& LastProgressRewardId() const { return _lastProgressRewardId; }

  // Progress 0 grants the skin (and drops its stored progress); other progress is added to
  // the skin's stored entry of that kind. Adding progress never grants by itself.
  void AddResource(const SkinValue& addData);
  // Drops all stored progress of the skin (choosing a new progress skin first when it was
  // the one progress goes to). The owned list never shrinks.
  void RemoveResource(const SkinValue& removeData);
  bool HasResource(const SkinValue& data) const;
  bool HasSkin(std::string_view skinId) const;
  // The stored progress of that skin and kind; {MainCurrency, 0} when there is none.
  SkinProgressInfo GetSkinProgressInfo(const SkinValue& skin) const;

  // Wears `skinId` and raises OnChangeUsedSkin; nothing when it is already worn. Ownership
  // is the caller's to check.
  void Use(const std::string& skinId, bool shouldResetIncompatible = true);
  void ResetToDefault(bool shouldResetIncompatible = true);

  void CheckDefaultPurchased();
  // Grants one of the unowned available skins, chosen at random; the skin, or none when every
  // skin is owned.
  DefaultSkinReward* UnlockRandom();
  // The skin percent progress goes to now, choosing one when none is chosen.
  DefaultSkinReward* GetProgressSkin();
  // Chooses the next progress skin among the unowned ones, another than the last when there
  // is another. A skin whose percent requirement is not above zero is never chosen (the bar
  // divides by it, and it would be won at once).
  DefaultSkinReward* RefreshProgressSkin();

  // Content, for stores built in code.
  void SetSkins(std::vector<DefaultSkinReward*> defaults, std::vector<DefaultSkinReward*> available,
                std::vector<DefaultSkinReward*> progress = {});

  void SaveData() override;
  void LoadData() override;
  void Describe(eng::Fields& f) override;

 private:
  DefaultSkinReward* FindAvailable(std::string_view id) const;

  std::vector<eng::Ref<DefaultSkinReward>> _defaultSkins;  // the first is the store's default
  std::vector<eng::Ref<DefaultSkinReward>> _availableSkins;
  std::vector<eng::Ref<DefaultSkinReward>> _availableProgressSkins;
  std::map<std::string, std::vector<SkinProgressInfo>> _progressSkins;
  std::vector<std::string> _purchasedSkins;  // in the order obtained
  std::string _usedSkin;                     // empty: none worn
  std::string _lastProgressRewardId;         // empty: none chosen
};

}  // namespace game
