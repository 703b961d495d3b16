/*
 * Describes one skin and answers questions about it by combining its own content with the player's
 * state in DefaultSkinResourceHandler. Requirements come from _skinGetInfos, while ownership, wear
 * and stored progress are asked from the store on every call, so nothing here can go stale.
 * Collecting, resetting and wearing are forwarded to the store as well.
 */
#include "game/skins/DefaultSkinReward.h"

#include "engine/content/TypeRegistry.h"
#include "game/skins/DefaultSkinResourceHandler.h"

namespace game {

ENG_ASSET(DefaultSkinReward);

void DefaultSkinReward::Describe(eng::Fields& f) {
  f("_skin", _skin);
  f("_skinName", _skinName);
  f("_weight", _weight);
  f("_skinGetInfos", _skinGetInfos);
}

void DefaultSkinReward::SetContent(std::string id, std::string name, std::vector<SkinProgressInfo> getInfos) {
  _skin.SkinId = std::move(id);
  _skinName = std::move(name);
  _skinGetInfos = std::move(getInfos);
}

SkinProgressInfo DefaultSkinReward::GetInfo() const {
  return _skinGetInfos.empty() ? SkinProgressInfo{} : _skinGetInfos.front();
}

SkinProgressInfo DefaultSkinReward::GetSkinInfo(SkinGetType type) const {
  for (const SkinProgressInfo& info : _skinGetInfos)
    if (info.Type == type) return info;
  return {};
}

bool DefaultSkinReward::IsUsed() const { return DefaultSkinResourceHandler::Instance().UsedSkin() == Id(); }

bool DefaultSkinReward::CanCollect() const { return !DefaultSkinResourceHandler::Instance().HasSkin(Id()); }

SkinState DefaultSkinReward::CurrentSkinState() const {
  // Ownership is tested before wear, so a skin that is worn but not owned still reports Locked.
  if (CanCollect()) return SkinState::Locked;
  return IsUsed() ? SkinState::Used : SkinState::Unlocked;
}

SkinProgressInfo DefaultSkinReward::GetSkinProgressInfo(SkinGetType type) const {
  // The lookup compares only the id and the kind; the 0 is a filler.
  return DefaultSkinResourceHandler::Instance().GetSkinProgressInfo({Id(), {type, 0}});
}

bool DefaultSkinReward::IsProgressCompleted(SkinGetType type) const {
  // With a requirement of Ads 3, stored Ads 2 is incomplete and Ads 3 or more is complete.
  return GetSkinProgressInfo(type).Value >= GetSkinInfo(type).Value;
}

void DefaultSkinReward::Collect() { DefaultSkinResourceHandler::Instance().AddResource(_skin); }

void DefaultSkinReward::Collect(const SkinValue& info, bool shouldCollectAfterComplete) {
  // The id inside info is ignored in favour of this skin's own. Progress with value 0 grants the
  // skin at once, whatever the flag says.
  DefaultSkinResourceHandler::Instance().AddResource({Id(), info.Progress});
  if (shouldCollectAfterComplete && IsProgressCompleted(info.Progress.Type)) Collect();
}

void DefaultSkinReward::ResetProgressSkin() { DefaultSkinResourceHandler::Instance().RemoveResource(_skin); }

void DefaultSkinReward::Use(bool shouldResetIncompatible) {
  DefaultSkinResourceHandler::Instance().Use(Id(), shouldResetIncompatible);
}

}  // namespace game
