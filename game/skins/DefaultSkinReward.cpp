#include "game/skins/DefaultSkinReward.h"

#include "engine/content/TypeRegistry.h"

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

}  // namespace game
