/*
 * Holds the owned, worn and progress state as skin ids and turns an id into a reward object by
 * searching the content lists. AddResource, RemoveResource, Use and RefreshProgressSkin change
 * that state and call NotifyDataChanged when they altered something, while LoadData and SaveData
 * move the same four values from and to the save store. A saved id may name a skin the lists do
 * not hold, so a lookup can give null.
 */
#include "game/skins/DefaultSkinResourceHandler.h"

#include <algorithm>

#include "engine/content/SaveRecord.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/core/RandomUtils.h"

namespace game {

ENG_COMPONENT(DefaultSkinResourceHandler);

namespace {
// Null entries keep their place in the list, which is why the loops over these lists test each
// reference.
std::vector<eng::Ref<DefaultSkinReward>> Refs(const std::vector<DefaultSkinReward*>& skins) {
  return {skins.begin(), skins.end()};
}
}  // namespace

void DefaultSkinResourceHandler::Describe(eng::Fields& f) {
  f("_defaultSkins", _defaultSkins);
  f("_availableSkins", _availableSkins);
  f("_availableProgressSkins", _availableProgressSkins);
}

// Replaces the content only: the owned, worn and progress ids stay as they are, and new defaults
// are not granted until CheckDefaultPurchased runs.
void DefaultSkinResourceHandler::SetSkins(std::vector<DefaultSkinReward*> defaults,
                                          std::vector<DefaultSkinReward*> available,
                                          std::vector<DefaultSkinReward*> progress) {
  _defaultSkins = Refs(defaults);
  _availableSkins = Refs(available);
  _availableProgressSkins = Refs(progress);
}

// UsedSkinKey, for example, becomes "default_used_skins_key". Changing the prefix or a suffix
// would cut players off from what they have saved.
std::string DefaultSkinResourceHandler::KeyOf(std::string_view suffix) const {
  return Prefix() + "_" + std::string(suffix);
}

// The second argument stands in for an absent key, so a fresh install starts with an empty owned
// list, which CheckDefaultPurchased looks for. Loading raises no OnChangeUsedSkin.
void DefaultSkinResourceHandler::LoadData() {
  eng::SaveStore& store = eng::SaveStore::Shared();
  _progressSkins = store.Load(KeyOf(ProgressSkinsKey), std::map<std::string, std::vector<SkinProgressInfo>>{});
  _purchasedSkins = store.Load(KeyOf(PurchasedSkinsKey), std::vector<std::string>{});
  _usedSkin = store.Load(KeyOf(UsedSkinKey), std::string());
  _lastProgressRewardId = store.Load(KeyOf(LastProgressSkinKey), std::string());
}

void DefaultSkinResourceHandler::SaveData() {
  eng::SaveStore& store = eng::SaveStore::Shared();
  // Opened before the first save and alive until the function ends, so it spans all four.
  eng::SaveStore::Batch batch(store);
  store.Save(KeyOf(ProgressSkinsKey), _progressSkins);
  store.Save(KeyOf(PurchasedSkinsKey), _purchasedSkins);
  store.Save(KeyOf(UsedSkinKey), _usedSkin);
  store.Save(KeyOf(LastProgressSkinKey), _lastProgressRewardId);
}

DefaultSkinReward* DefaultSkinResourceHandler::FindAvailable(std::string_view id) const {
  for (const auto& skin : _availableSkins)
    if (skin && skin->Id() == id) return skin.Get();
  return nullptr;
}

bool DefaultSkinResourceHandler::IsUseDefaultSkin() const {
  return !_defaultSkins.empty() && _defaultSkins.front() && _defaultSkins.front()->Id() == _usedSkin;
}

DefaultSkinReward* DefaultSkinResourceHandler::UsedSkinReward() const { return FindAvailable(_usedSkin); }

std::vector<DefaultSkinReward*> DefaultSkinResourceHandler::NotPurchasedSkins() const {
  std::vector<DefaultSkinReward*> skins;
  for (const auto& skin : _availableSkins)
    if (skin && !HasSkin(skin->Id())) skins.push_back(skin.Get());
  return skins;
}

bool DefaultSkinResourceHandler::HasSkin(std::string_view skinId) const {
  return std::find(_purchasedSkins.begin(), _purchasedSkins.end(), skinId) != _purchasedSkins.end();
}

bool DefaultSkinResourceHandler::HasResource(const SkinValue& data) const { return HasSkin(data.SkinId); }

void DefaultSkinResourceHandler::AddResource(const SkinValue& addData) {
  if (addData.Progress.Value == 0) {
    // Granting an owned skin again neither doubles its entry nor marks the data as changed.
    if (HasSkin(addData.SkinId)) return;
    _purchasedSkins.push_back(addData.SkinId);
    NotifyDataChanged();
    // Ownership must be recorded before this call: when progress was going to this skin,
    // RemoveResource picks the next one, and that choice passes over owned skins.
    RemoveResource(addData);  // its progress is no longer needed
    return;
  }
  auto found = _progressSkins.find(addData.SkinId);
  if (found == _progressSkins.end()) {
    _progressSkins[addData.SkinId] = {addData.Progress};
  } else {
    // Kinds are counted apart: a stored 40 and an added 25 of the same kind make 65, and entries
    // of another kind keep their value. A kind not stored yet gets its own entry.
    bool matched = false;
    for (SkinProgressInfo& info : found->second) {
      if (info.Type != addData.Progress.Type) continue;
      info.Value += addData.Progress.Value;
      matched = true;
    }
    if (!matched) found->second.push_back(addData.Progress);
  }
  NotifyDataChanged();
}

void DefaultSkinResourceHandler::RemoveResource(const SkinValue& removeData) {
  if (_progressSkins.find(removeData.SkinId) == _progressSkins.end()) return;
  if (_lastProgressRewardId == removeData.SkinId) RefreshProgressSkin();
  _progressSkins.erase(removeData.SkinId);
  NotifyDataChanged();
}

SkinProgressInfo DefaultSkinResourceHandler::GetSkinProgressInfo(const SkinValue& skin) const {
  auto found = _progressSkins.find(skin.SkinId);
  if (found != _progressSkins.end())
    for (const SkinProgressInfo& info : found->second)
      if (info.Type == skin.Progress.Type) return info;
  return {};
}

void DefaultSkinResourceHandler::Use(const std::string& skinId, bool /*shouldResetIncompatible*/) {
  // The game has one store, so there is no other store to reset.
  if (skinId == _usedSkin) return;
  _usedSkin = skinId;
  NotifyDataChanged();
  // Raised after the id is stored, because a listener such as CrowdSkinWearer reads the worn skin
  // from the store again.
  OnChangeUsedSkin.Raise(UsedSkinReward());
}

void DefaultSkinResourceHandler::ResetToDefault(bool shouldResetIncompatible) {
  if (!_defaultSkins.empty() && _defaultSkins.front()) Use(_defaultSkins.front()->Id(), shouldResetIncompatible);
}

void DefaultSkinResourceHandler::CheckDefaultPurchased() {
  // Counted before the loop, since the first grant makes the list non-empty. A player who already
  // owns something gets newly listed defaults but keeps the worn skin.
  const size_t ownedBefore = _purchasedSkins.size();
  bool first = true;
  for (const auto& skin : _defaultSkins) {
    if (!skin) continue;
    AddResource(skin->DataForAdd());
    // Marked before Use, whose listeners ask IsDefault to tell the own look from a skin.
    skin->SetIsDefault(true);
    if (ownedBefore == 0 && first) Use(skin->Id(), true);
    first = false;
  }
}

DefaultSkinReward* DefaultSkinResourceHandler::UnlockRandom() {
  std::vector<DefaultSkinReward*> locked = NotPurchasedSkins();
  if (locked.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound: three locked skins give 0, 1 or 2. The
  // skin is granted but not worn.
  DefaultSkinReward* skin = locked[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(locked.size())))];
  AddResource(skin->DataForAdd());
  return skin;
}

namespace {
bool CanBeProgressSkin(const DefaultSkinReward& skin) {
  if (skin.GetSkinInfo(SkinGetType::PercentProgress).Value > 0) return true;
  eng::Log::Error("Skin '" + skin.Id() + "' has no percent requirement above zero; it is not offered through progress");
  return false;
}
}  // namespace

DefaultSkinReward* DefaultSkinResourceHandler::GetProgressSkin() {
  if (_lastProgressRewardId.empty()) return RefreshProgressSkin();
  // The choice is kept from call to call. If the chosen skin has no percent requirement above
  // zero, another is picked in its place.
  for (const auto& skin : _availableProgressSkins)
    if (skin && skin->Id() == _lastProgressRewardId)
      return CanBeProgressSkin(*skin) ? skin.Get() : RefreshProgressSkin();
  return nullptr;
}

// Picks at random while holding the last skin back. With A and B unowned and A the last, B is
// taken; with only A left, A comes back; with none left the result is null and the stored id is
// cleared.
DefaultSkinReward* DefaultSkinResourceHandler::RefreshProgressSkin() {
  std::vector<DefaultSkinReward*> candidates;
  DefaultSkinReward* setAside = nullptr;
  for (const auto& skin : _availableProgressSkins) {
    // Ownership is tested before the requirement, so an owned skin logs no error.
    if (!skin || HasSkin(skin->Id()) || !CanBeProgressSkin(*skin)) continue;
    if (skin->Id() == _lastProgressRewardId)
      setAside = skin.Get();
    else
      candidates.push_back(skin.Get());
  }
  if (candidates.empty() && setAside) candidates.push_back(setAside);
  DefaultSkinReward* picked =
      candidates.empty() ? nullptr
                         : candidates[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(candidates.size())))];
  std::string id = picked ? picked->Id() : std::string();
  // Choosing the same skin again leaves the data unmarked, so it causes no save.
  if (id != _lastProgressRewardId) {
    _lastProgressRewardId = std::move(id);
    NotifyDataChanged();
  }
  return picked;
}

}  // namespace game
