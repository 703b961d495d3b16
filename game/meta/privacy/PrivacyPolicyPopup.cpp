/*
 * Shows the policy texts and allows acceptance only while the toggle is on. Initialize takes the
 * texts and the callback from the caller's info, and Show then resets the controls and attaches
 * the handlers, which Hide releases. Accepting runs the callback and closes the popup; the delete
 * button closes it and has PrivacyPolicyManager wipe the data.
 */
#include "game/meta/privacy/PrivacyPolicyPopup.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/meta/privacy/PrivacyPolicyManager.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void PrivacyPolicyPopup::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("acceptToggle", acceptToggle);
  f("acceptButton", acceptButton);
  f("deleteDataButton", deleteDataButton);
  f("policyTexts", policyTexts);
}

void PrivacyPolicyPopup::Initialize(ScreenShowData data) {
  PopupBase::Initialize(data);
  // Cleared first, so a popup opened without policy info cannot run the callback of an earlier
  // showing.
  acceptCallback = nullptr;
  auto info = std::dynamic_pointer_cast<const PrivacyPolicyPopupInfo>(data);
  if (!info) return;
  acceptCallback = info->AcceptCallback;
  // Widgets beyond the supplied texts are blanked, so no wording from an earlier showing remains.
  for (size_t j = 0; j < policyTexts.size(); ++j)
    if (eng::Text* text = policyTexts[j].Get()) text->SetText(j < info->Texts.size() ? UiTexts::Get(info->Texts[j]) : "");
}

void PrivacyPolicyPopup::Show() {
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  _handlers.clear();
  eng::Toggle* toggle = acceptToggle.Get();
  eng::Button* accept = acceptButton.Get();
  // The toggle starts off at each showing, so earlier consent does not carry over.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  if (accept) accept->SetInteractable(false);
  if (toggle && accept) _handlers.push_back(toggle->OnValueChanged.Add([accept](bool on) { accept->SetInteractable(on); }));
  if (accept)
    _handlers.push_back(accept->OnClick.Add([this] {
      if (acceptToggle && !acceptToggle->IsOn()) return;
      // Taken out of the member before it runs, so another click cannot accept twice. The explicit
      // null is needed because a moved-from std::function has an unspecified state.
      auto callback = std::move(acceptCallback);
      acceptCallback = nullptr;  // once
      if (callback) callback();
      ScreensManager::Instance().HidePopup(this);
    }));
  if (eng::Button* remove = deleteDataButton.Get()) {
    // Offered once the policy is accepted: the first-start popup is for consent only.
    remove->GetNode().SetActive(PrivacyPolicyManager::Instance().IsAccepted());
    _handlers.push_back(remove->OnClick.Add([this] {
      ScreensManager::Instance().HidePopup(this);
      PrivacyPolicyManager::Instance().RemoveData();
    }));
  }
}

void PrivacyPolicyPopup::Hide(const ScreenBaseHideInfo& data) {
  // Checked before the base call, while IsActive() still tells whether the popup was showing.
  if (IsActive()) _handlers.clear();
  PopupBase::Hide(data);
}

ENG_COMPONENT(PrivacyPolicyPopup);

}  // namespace game
