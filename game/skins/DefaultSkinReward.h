#pragma once
// DefaultSkinReward: a skin of the default store as a settings asset: its id and the value
// handed to the store when it is collected, its display name and weight, and the ways of
// obtaining it. Characters name their own default skin with one; the store lists the
// default, available and progress skins with them. Read-only at run time except the
// IsDefault mark, which the store sets and nothing saves. Its look is a renderer skin (colours,
// other meshes for body parts) and an object skin (props on attachment points), both applied
// to the crowd's figures; its icons are drawn from the skin itself by tools/make_skins.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/characters/CharacterSkinInfo.h"
#include "game/skins/SkinTypes.h"

namespace eng {
struct Sprite;
}

namespace game {

class DefaultSkinReward : public eng::Asset {
 public:
  const std::string& Id() const { return _skin.SkinId; }
  const std::string& Text() const { return _skinName; }
  float RewardWeight() const { return _weight; }
  const SkinValue& DataForAdd() const { return _skin; }
  const std::vector<SkinProgressInfo>& SkinGetInfos() const { return _skinGetInfos; }
  // The first way of obtaining it (the one the shop offers). A skin whose content lists none
  // is not obtainable ({None, 0}): a free price would give it away.
  SkinProgressInfo GetInfo() const;
  // The requirement of that kind; {MainCurrency, 0} when there is none.
  SkinProgressInfo GetSkinInfo(SkinGetType type) const;
  std::string SkinType() const { return SkinTypes::Default; }
  // The part of percent progress reached, 0..1; 0 while the requirement is not above zero.
  float ProgressFraction(SkinGetType type) const;

  const RendererSkinInfo& SkinInfo() const { return _skinInfo; }
  const ObjectSkinInfo& ObjectSkin() const { return _objectSkinInfo; }
  RendererSkinInfo& EditSkinInfo() { return _skinInfo; }
  ObjectSkinInfo& EditObjectSkin() { return _objectSkinInfo; }
  // The icon (owned look) and the icon while not yet won; empty when content names none or
  // the file cannot be read (logged once).
  std::shared_ptr<eng::Sprite> Sprite() const;
  std::shared_ptr<eng::Sprite> InactiveSprite() const;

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
  std::string _sprite;          // resource path of the icon
  std::string _inactiveSprite;  // resource path of the locked icon
  RendererSkinInfo _skinInfo;
  ObjectSkinInfo _objectSkinInfo;
  bool _isDefault = false;
  mutable std::shared_ptr<eng::Sprite> _spriteCache, _inactiveSpriteCache;
  mutable bool _spriteLoaded = false, _inactiveSpriteLoaded = false;
};

}  // namespace game
