/*
 * Puts one chest room visit on screen and passes its presses to ChestRoomManager. A press travels
 * from a chest's button to the screen, which remembers the chest and asks the manager for an
 * opening; the reward comes back through OnOpenSlotEvent and is put on the remembered chest. The
 * manager's other events switch between the offer of more openings and the final continue. Show
 * starts the visit and Hide finishes it, so the two must stay paired.
 */
#include "game/meta/chests/ChestRoomScreen.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/RewardSO.h"
#include "game/meta/MetaUi.h"
#include "game/meta/chests/ChestRoomManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

void ChestRoomElement::Describe(eng::Fields& f) {
  f("_button", _button);
  f("_image", _image);
  f("_text", _text);
  f("_openSound", _openSound);
}

void ChestRoomElement::OnCreated() {
  // The element raises its own event with itself as argument, so the screen learns which chest was
  // pressed.
  if (eng::Button* button = _button.Get()) _press = button->OnClick.Add([this] { OnButtonDownEvent.Raise(*this); });
}

// Undoes SetRewarded, so the same elements serve one visit after another.
void ChestRoomElement::SetClosed(const std::string& closedSprite) {
  _opened = false;
  _content = nullptr;
  if (eng::Button* button = _button.Get()) button->SetInteractable(true);
  if (eng::Text* text = _text.Get()) text->SetText("");
  meta_ui::SetSprite(_image.Get(), closedSprite);
}

// Marks the chest opened and turns its button off before granting, so a further press cannot ask
// for a second reward. Only the address of the content is kept: the reward must outlive its stay
// on this chest.
void ChestRoomElement::SetRewarded(RewardSO& content, bool wearSkins) {
  _opened = true;
  _content = &content;
  if (eng::Button* button = _button.Get()) button->SetInteractable(false);
  meta_ui::SetSprite(_image.Get(), meta_ui::RewardSprite(content));
  if (eng::Text* text = _text.Get()) text->SetText(meta_ui::RewardText(content));
  content.Collect();
  // Runs after Collect, so a skin is granted before it is worn.
  if (wearSkins && content.RewardType() == RewardTypes::Skin) content.Use();
  if (!_openSound.empty()) SoundManager::Instance().PlaySfx(_openSound);
}

void ChestRoomScreen::Describe(eng::Fields& f) {
  PopupBase::Describe(f);
  f("_chestRoomElements", _chestRoomElements);
  f("_bestRewardImage", _bestRewardImage);
  f("_bestRewardText", _bestRewardText);
  f("_keysText", _keysText);
  f("_addKeysText", _addKeysText);
  f("_rewardedKeysButton", _rewardedKeysButton);
  f("_noThanksButton", _noThanksButton);
  f("_continueButton", _continueButton);
  f("_hasRewardContinueElementsSwitcher", _hasRewardContinueElementsSwitcher);
  f("_noRewardContinueElementsSwitcher", _noRewardContinueElementsSwitcher);
  f("_canSpendKeysSwitcher", _canSpendKeysSwitcher);
  f("_addKeysTextFormat", _addKeysTextFormat);
}

// Subscribes for the popup's life. A second call would add every handler again, and one press
// would then ask for two openings.
void ChestRoomScreen::Create() {
  PopupBase::Create();
  ChestRoomManager& room = ChestRoomManager::Instance();
  for (auto& ref : _chestRoomElements)
    if (ChestRoomElement* chest = ref.Get())
      _subscriptions.push_back(chest->OnButtonDownEvent.Add([this](ChestRoomElement& pressed) {
        // An opened chest must not use up another opening.
        if (pressed.IsOpened()) return;
        // Set before the request, because the handler of OnOpenSlotEvent reads it to find the
        // chest to fill.
        _lastPushedElement = &pressed;
        ChestRoomManager::Instance().TryOpenSlot();
      }));
  _subscriptions.push_back(room.OnOpenSlotEvent.Add([this](RewardSO& content) {
    RefreshKeys();
    ChestRoomSettings* settings = ChestRoomManager::Instance().Settings();
    // With no chest remembered, the event only refreshes the count. The pointer is cleared
    // afterwards so that one press fills one chest.
    if (_lastPushedElement) _lastPushedElement->SetRewarded(content, settings && settings->ShouldUseNewSkin);
    _lastPushedElement = nullptr;
  }));
  _subscriptions.push_back(room.OnBaseSlotsIsOver.Add([this] { _hasRewardContinueElementsSwitcher.SwitchActivity(true, true); }));
  _subscriptions.push_back(room.OnAddSlotsEvent.Add([this] {
    _hasRewardContinueElementsSwitcher.SwitchActivity(false, true);
    RefreshKeys();
  }));
  _subscriptions.push_back(room.OnAdditionalSlotsIsOver.Add([this] { _noRewardContinueElementsSwitcher.SwitchActivity(true, true); }));
  if (eng::Button* b = _continueButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { Close(); }));
  if (eng::Button* b = _noThanksButton.Get()) _subscriptions.push_back(b->OnClick.Add([this] { Close(); }));
  if (eng::Button* b = _rewardedKeysButton.Get())
    _subscriptions.push_back(b->OnClick.Add([] { ChestRoomManager::Instance().TryAddSlots(); }));
  // Written once here, as the number comes from the settings and not from the visit.
  if (eng::Text* text = _addKeysText.Get())
    if (ChestRoomSettings* s = room.Settings()) text->SetText(UiTexts::Format(UiTexts::Get(_addKeysTextFormat), s->OpenSlotsCountPerAttempt));
}

void ChestRoomScreen::Show() {
  // Read before the base call, which may change it. Showing a popup that is already up must not
  // start and pay for another visit.
  bool wasActive = IsActive();
  PopupBase::Show();
  if (wasActive) return;
  ChestRoomManager& room = ChestRoomManager::Instance();
  // Comes before the best reward and the openings are read, since both belong to the visit it
  // starts.
  _visit = room.OpenChestRoom();
  ChestRoomSettings* settings = room.Settings();
  int32_t index = 0;
  for (auto& ref : _chestRoomElements)
    if (ChestRoomElement* chest = ref.Get()) {
      // Counts only the elements that exist: with the second of three references empty, the others
      // get 0 and 1.
      chest->Index = index++;
      chest->SetClosed(settings ? settings->ClosedElementSprite : std::string());
    }
  _hasRewardContinueElementsSwitcher.SwitchActivity(false, true);
  _noRewardContinueElementsSwitcher.SwitchActivity(false, true);
  if (RewardSO* best = room.BestReward()) {
    meta_ui::SetSprite(_bestRewardImage.Get(), meta_ui::RewardSprite(*best));
    if (eng::Text* text = _bestRewardText.Get()) text->SetText(meta_ui::RewardText(*best));
  }
  RefreshKeys();
  // Not paid (the keys went elsewhere meanwhile): no visit, the popup goes.
  if (!_visit) Close();
}

// Reads the count from the manager each time, so the screen keeps no copy that could drift. At 0
// the text shows "0" and the switcher goes off.
void ChestRoomScreen::RefreshKeys() {
  const int32_t left = ChestRoomManager::Instance().CurrentChestData().CanOpenSlotsCount;
  _canSpendKeysSwitcher.SwitchActivity(left > 0, true);
  if (eng::Text* text = _keysText.Get()) text->SetText(std::to_string(left));
}

// Does nothing once the popup is hiding, so a double tap asks for one hide only.
void ChestRoomScreen::Close() {
  if (IsActive() && !IsHiding()) ScreensManager::Instance().HidePopup(this);
}

// The state is taken before the base call changes it. _visit is cleared before FinishChestRoom, so
// a nested or repeated Hide cannot finish the visit twice, and a visit that was not paid is not
// finished at all.
void ChestRoomScreen::Hide(const ScreenBaseHideInfo& data) {
  bool wasShown = IsActive() && !IsHiding();
  PopupBase::Hide(data);
  if (wasShown && _visit) {
    _visit = false;
    ChestRoomManager::Instance().FinishChestRoom();
  }
}

ENG_COMPONENT(ChestRoomElement);
ENG_COMPONENT(ChestRoomScreen);

}  // namespace game
