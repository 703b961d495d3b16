#pragma once
// Privacy consent: players in the listed countries see the policy popup at first start and
// play on once they accept (remembered under "is_privacy_policy_accepted"); everyone else
// is let through at once, and nothing is stored for them. The country comes from the
// location service when one is configured, else from the device locale's region; a service
// that does not answer in time is taken as a listed country (the popup shows). RemoveData
// deletes every save file and the preferences and resets the live stores, so nothing of the
// old progress is written back.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/ScreenTypes.h"

namespace game {

class PrivacyPolicySettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  bool ContainsCountry(const std::string& country) const;

  std::vector<std::string> countriesWithPrivacy;  // as the look-up reports them ("DE")
  std::vector<std::string> policyTexts;           // text keys
  float locationTimeout = 5.0f;                   // real seconds to wait for the location service
};

struct PrivacyPolicyPopupInfo : ScreenBaseShowInfo {
  std::function<void()> AcceptCallback;
  std::vector<std::string> Texts;
};

class PrivacyPolicyManager : public SingletonComponent<PrivacyPolicyManager> {
 public:
  static constexpr std::string_view AcceptStorageKey = "is_privacy_policy_accepted";

  eng::Event<> OnAccepted;

  void Describe(eng::Fields& f) override;
  void OnFrame() override;

  // Raises OnAccepted at once, or once the popup is accepted.
  void CheckPrivacyPolicy();
  bool IsAccepted() const;
  void SetIsAccepted(bool accepted);
  // The player's request to have their data removed: every save file and preference goes,
  // and the game starts over from the first level.
  void RemoveData();
  bool IsWaitingForLocation() const { return _waiting; }
  PrivacyPolicySettings* Settings() const { return privacyPolicySettings.Get(); }

  eng::Ref<PrivacyPolicySettings> privacyPolicySettings;

 private:
  void Decide(const std::string& country);
  void ShowPopup();
  bool _waiting = false;
  float _waited = 0.0f;
  uint64_t _request = 0;  // answers to an older request are ignored
};

}  // namespace game
