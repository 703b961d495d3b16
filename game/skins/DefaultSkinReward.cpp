/*
 * Answers what a skin costs, how far the player has come towards it and whether it is owned or
 * worn. The asset holds the requirements and icon paths, while ownership, the worn skin and
 * progress are read from DefaultSkinResourceHandler on each call, so those answers follow the
 * store at once. Collecting, resetting and using are likewise passed on to the store under this
 * skin's id. Icons are read from disk on first request and kept.
 */
#include "game/skins/DefaultSkinReward.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/ui/Sprite.h"
#include "game/skins/DefaultSkinResourceHandler.h"

namespace game {

ENG_ASSET(DefaultSkinReward);

void DefaultSkinReward::Describe(eng::Fields& f) {
  f("_skin", _skin);
  f("_skinName", _skinName);
  f("_weight", _weight);
  f("_skinGetInfos", _skinGetInfos);
  f("_sprite", _sprite);
  f("_inactiveSprite", _inactiveSprite);
  f("_skinInfo", _skinInfo);
  f("_objectSkinInfo", _objectSkinInfo);
  if (!f.IsLoading()) return;
  // Progress is shown as have / required, and a requirement of 0 would give the skin away
  // at the first step.
  for (const SkinProgressInfo& info : _skinGetInfos)
    if ((info.Type == SkinGetType::PercentProgress || info.Type == SkinGetType::Ads) && info.Value <= 0)
      f.Error("_skinGetInfos: a " + std::string(info.Type == SkinGetType::Ads ? "Ads" : "PercentProgress") +
              " requirement must be above zero");
  // A load may bring new icon paths, so the flags drop and the next request reads the files again.
  _spriteLoaded = _inactiveSpriteLoaded = false;
}

namespace {
std::shared_ptr<eng::Sprite> LoadIcon(const std::string& path, const std::string& id) {
  if (path.empty()) return nullptr;
  std::string error;
  auto sprite = eng::Sprite::Load(path, glm::vec4(0.0f), error);
  if (!sprite) eng::Log::Error("Skin '" + id + "': icon '" + path + "': " + error);
  return sprite;
}
}  // namespace

std::shared_ptr<eng::Sprite> DefaultSkinReward::Sprite() const {
  // The flag, not the pointer, tells whether loading was tried: null is a valid result, and a
  // broken path would otherwise be read and logged on each call.
  if (!_spriteLoaded) _spriteCache = LoadIcon(_sprite, Id());
  _spriteLoaded = true;
  return _spriteCache;
}

std::shared_ptr<eng::Sprite> DefaultSkinReward::InactiveSprite() const {
  if (!_inactiveSpriteLoaded) _inactiveSpriteCache = LoadIcon(_inactiveSprite, Id());
  _inactiveSpriteLoaded = true;
  return _inactiveSpriteCache;
}

float DefaultSkinReward::ProgressFraction(SkinGetType type) const {
  int required = GetSkinInfo(type).Value;
  if (required <= 0) return 0.0f;
  // Stored progress over requirement, held to 0..1: 40 of 100 gives 0.4, 120 of 100 gives 1.
  float fraction = static_cast<float>(GetSkinProgressInfo(type).Value) / static_cast<float>(required);
  return fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
}

void DefaultSkinReward::SetContent(std::string id, std::string name, std::vector<SkinProgressInfo> getInfos) {
  _skin.SkinId = std::move(id);
  _skinName = std::move(name);
  _skinGetInfos = std::move(getInfos);
}

SkinProgressInfo DefaultSkinReward::GetInfo() const {
  return _skinGetInfos.empty() ? SkinProgressInfo{SkinGetType::None, 0} : _skinGetInfos.front();
}

SkinProgressInfo DefaultSkinReward::GetSkinInfo(SkinGetType type) const {
  // With two entries of the same kind the first one counts.
  for (const SkinProgressInfo& info : _skinGetInfos)
    if (info.Type == type) return info;
  return {};
}

bool DefaultSkinReward::IsUsed() const { return DefaultSkinResourceHandler::Instance().UsedSkin() == Id(); }

bool DefaultSkinReward::CanCollect() const { return !DefaultSkinResourceHandler::Instance().HasSkin(Id()); }

SkinState DefaultSkinReward::CurrentSkinState() const {
  // Ownership is tested first, so a skin that is not owned reads as Locked whatever the store
  // names as worn.
  if (CanCollect()) return SkinState::Locked;
  return IsUsed() ? SkinState::Used : SkinState::Unlocked;
}

SkinProgressInfo DefaultSkinReward::GetSkinProgressInfo(SkinGetType type) const {
  return DefaultSkinResourceHandler::Instance().GetSkinProgressInfo({Id(), {type, 0}});
}

bool DefaultSkinReward::IsProgressCompleted(SkinGetType type) const {
  return GetSkinProgressInfo(type).Value >= GetSkinInfo(type).Value;
}

void DefaultSkinReward::Collect() { DefaultSkinResourceHandler::Instance().AddResource(_skin); }

void DefaultSkinReward::Collect(const SkinValue& info, bool shouldCollectAfterComplete) {
  // The progress goes under this skin's own id; the id inside `info` is not read. It is stored
  // before the check so that it counts: with 3 videos required and 2 stored, adding 1 makes 3 >= 3
  // and grants the skin.
  DefaultSkinResourceHandler::Instance().AddResource({Id(), info.Progress});
  if (shouldCollectAfterComplete && IsProgressCompleted(info.Progress.Type)) Collect();
}

void DefaultSkinReward::ResetProgressSkin() { DefaultSkinResourceHandler::Instance().RemoveResource(_skin); }

void DefaultSkinReward::Use(bool shouldResetIncompatible) {
  DefaultSkinResourceHandler::Instance().Use(Id(), shouldResetIncompatible);
}

}  // namespace game
