#pragma once
// DefaultSkinReward: a skin of the default store as a settings asset: its id and the value
// handed to the store when it is collected, its display name and weight, and the ways of
// obtaining it. Characters name their own default skin with one; the store lists the
// default, available and progress skins with them. Read-only at run time except the
// IsDefault mark, which the store sets and nothing saves.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/skins/SkinTypes.h"

namespace game {

class DefaultSkinReward : public eng::Asset {
 public:
  const std::string& Id() const { return _skin.SkinId; }
  const std::string& Text() const { return _skinName; }
  float RewardWeight() const { return _weight; }
  const SkinValue& DataForAdd() const { return _skin; }
  const std::vector<SkinProgressInfo>& SkinGetInfos() const { return _skinGetInfos; }
  // The first way of obtaining it (the one the shop offers); {MainCurrency, 0} when the
  // content lists none.
  SkinProgressInfo GetInfo() const;
  // The requirement of that kind; {MainCurrency, 0} when there is none.
  SkinProgressInfo GetSkinInfo(SkinGetType type) const;
  std::string SkinType() const { return SkinTypes::Default; }

  // Through the default skin store.
  bool IsUsed() const;
  bool CanCollect() const;  // not owned yet
  SkinState CurrentSkinState() const;
  SkinProgressInfo GetSkinProgressInfo(SkinGetType type) const;
  // Stored progress reached the requirement of that kind (a kind without a requirement
  // counts as reached).
  bool IsProgressCompleted(SkinGetType type) const;
  void Collect();  // grants the skin
  // Adds progress of this skin; grants it when asked and the progress is complete.
  void Collect(const SkinValue& info, bool shouldCollectAfterComplete);
  void ResetProgressSkin();
  void Use(bool shouldResetIncompatible = true);

  bool IsDefault() const { return _isDefault; }
  void SetIsDefault(bool isDefault) { _isDefault = isDefault; }

  // Building in code (tests, generated content).
  void SetContent(std::string id, std::string name, std::vector<SkinProgressInfo> getInfos = {});

  void Describe(eng::Fields& f) override;

 private:
  SkinValue _skin;          // id; progress 0, so collecting it grants the skin
  std::string _skinName;    // display name
  float _weight = 1.0f;     // chance among rewards drawn at random
  std::vector<SkinProgressInfo> _skinGetInfos;  // first entry: the one the shop offers
  bool _isDefault = false;
};

}  // namespace game
