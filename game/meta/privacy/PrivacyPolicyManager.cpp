/*
 * Decides whether the player must accept the policy before going on, and wipes saved progress on
 * request. CheckPrivacyPolicy either raises OnAccepted directly or finds a country, from the
 * location service or the device, and hands it to Decide. While the service is asked, OnFrame runs
 * a timeout, and whichever comes first, answer or timeout, clears _waiting and settles the matter.
 * Acceptance in the popup is saved and then announced through the same event.
 */
#include "game/meta/privacy/PrivacyPolicyManager.h"

#include <algorithm>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/LocationManager.h"
#include "game/economy/KeysCurrencyHandler.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/economy/PremiumMoneyHandler.h"
#include "game/levels/LevelsManager.h"
#include "game/meta/daily/DailyRewardManager.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/missions/DailyMissionManager.h"
#include "game/meta/privacy/PrivacyPolicyPopup.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

// A live store forgets what it held and reads the (now empty) files again.
template <class H>
void Reload() {
  // TryGetInstance finds only a store that already exists, so none is created just to be emptied.
  if (H* store = H::TryGetInstance()) store->ReloadDiscardingChanges();
}

template <class H>
void ReloadCurrency() {
  if (H* currency = H::TryGetInstance()) {
    currency->ReloadDiscardingChanges();
    // Old and new balance are equal, so listeners get the new amount without it looking like a
    // gain; the mission reporter, for one, adds nothing.
    currency->UpdateBalance.Raise(CurrencyUpdateData{currency->Balance(), currency->Balance()});
  }
}

}  // namespace

void PrivacyPolicySettings::Describe(eng::Fields& f) {
  f("countriesWithPrivacy", countriesWithPrivacy);
  f("policyTexts", policyTexts);
  f("locationTimeout", locationTimeout);
}

// An exact, case-sensitive match: with "DE" listed, "de" is not found.
bool PrivacyPolicySettings::ContainsCountry(const std::string& country) const {
  return std::find(countriesWithPrivacy.begin(), countriesWithPrivacy.end(), country) != countriesWithPrivacy.end();
}

void PrivacyPolicyManager::Describe(eng::Fields& f) { f("privacyPolicySettings", privacyPolicySettings); }

bool PrivacyPolicyManager::IsAccepted() const { return eng::SaveStore::Shared().Load<bool>(AcceptStorageKey, false); }
void PrivacyPolicyManager::SetIsAccepted(bool accepted) { eng::SaveStore::Shared().Save(AcceptStorageKey, accepted); }

// OnAccepted may be raised before this returns, so listeners must subscribe first. Without
// settings there is no country list to check, and the player is let through.
void PrivacyPolicyManager::CheckPrivacyPolicy() {
  if (IsAccepted() || !privacyPolicySettings) {
    OnAccepted.Raise();
    return;
  }
  LocationManager* location = LocationManager::TryGetInstance();
  if (!location) location = &LocationManager::Instance();
  if (!location->locationRemoteSettings) {
    Decide(eng::Device::Region());
    return;
  }
  // Set before the request goes out, so an answer arriving during the call itself is still
  // accepted.
  _waiting = true;
  _waited = 0.0f;
  const uint64_t request = ++_request;
  eng::Ref<PrivacyPolicyManager> self(this);
  // The callback may outlive this component, so it holds a Ref and checks it. The request number
  // turns away an answer to an earlier check even if a newer one is waiting.
  location->GetGeographicalCoordinates([self, request](GeoDataInfo info) {
    PrivacyPolicyManager* me = self.Get();
    if (!me || !me->_waiting || request != me->_request) return;  // too late: the popup is up already
    me->_waiting = false;
    // A failed look-up is no answer: the popup shows.
    if (!info.IsSuccess()) me->ShowPopup();
    else me->Decide(info.country);
  });
}

void PrivacyPolicyManager::OnFrame() {
  if (!_waiting) return;
  _waited += GetNode().GetScene().GetClock().realDeltaTime;
  // The settings need no null check here: _waiting is set only after CheckPrivacyPolicy has found
  // them.
  if (_waited < privacyPolicySettings->locationTimeout) return;
  // Cleared before the popup opens, so a late answer is ignored and cannot open a second one or
  // raise OnAccepted.
  _waiting = false;
  eng::Log::Warning("PrivacyPolicyManager: no answer from the location service; asking for consent");
  ShowPopup();
}

void PrivacyPolicyManager::Decide(const std::string& country) {
  if (!privacyPolicySettings->ContainsCountry(country)) {
    OnAccepted.Raise();  // nothing stored: the next start asks again
    return;
  }
  ShowPopup();
}

void PrivacyPolicyManager::ShowPopup() {
  auto info = std::make_shared<PrivacyPolicyPopupInfo>();
  info->Texts = privacyPolicySettings->policyTexts;
  eng::Ref<PrivacyPolicyManager> self(this);
  info->AcceptCallback = [self] {
    if (PrivacyPolicyManager* me = self.Get()) {
      // Saved before the event, so listeners that ask IsAccepted() already get true.
      me->SetIsAccepted(true);
      me->OnAccepted.Raise();
    }
  };
  ScreensManager::Instance().ShowPopup<PrivacyPolicyPopup>(info);
}

// The files go first, because the live stores then read them again and must find them empty. The
// saved acceptance goes with them, so the next CheckPrivacyPolicy decides afresh. Cards and level
// are rebuilt last, from the emptied stores.
void PrivacyPolicyManager::RemoveData() {
  eng::Log::Info("PrivacyPolicyManager: removing every save file and preference at the player's request");
  eng::Preferences::Shared().DeleteAll();
  eng::SaveStore::Shared().DeleteAll();
  ReloadCurrency<MainMoneyHandler>();
  ReloadCurrency<PremiumMoneyHandler>();
  ReloadCurrency<KeysCurrencyHandler>();
  Reload<IdleController>();
  Reload<DefaultSkinResourceHandler>();
  if (auto* daily = DailyRewardManager::TryGetInstance()) daily->Reload();
  if (auto* missions = DailyMissionManager::TryGetInstance()) missions->StartMissions();
  if (auto* idle = IdleController::TryGetInstance()) idle->UpdateCards();
  // Back to the first level's menu, as a fresh install starts.
  if (auto* levels = LevelsManager::TryGetInstance()) levels->CreateLevel();
}

ENG_ASSET(PrivacyPolicySettings);
ENG_COMPONENT(PrivacyPolicyManager);

}  // namespace game
