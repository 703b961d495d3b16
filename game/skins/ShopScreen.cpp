/*
 * Runs the skin shop: a button per available skin, purchases by money or videos, and a paid random
 * unlock. Create builds the buttons once, Show subscribes to them and Hide drops the
 * subscriptions. Taps, videos and the random search end in UnlockAndWear, which grants, wears and
 * redraws. The random search is a chain of delayed SearchStep calls; while `_searching` is set,
 * taps, closing and a second search are refused.
 */
#include "game/skins/ShopScreen.h"

#include "engine/content/Clone.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/platform/Device.h"
#include "game/core/GameContainer.h"
#include "game/core/GameStateManager.h"
#include "game/core/RandomUtils.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/services/AdvertisementManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ShopSkinButton.h"
#include "game/skins/SpendSettings.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

ENG_COMPONENT(ShopScreen);

void ShopScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_closeButton", _closeButton);
  f("_scrollView", _scrollView);
  f("_shopElementsRoot", _shopElementsRoot);
  f("_shopButtonTemplate", _shopButtonTemplate);
  f("_unlockRandomButton", _unlockRandomButton);
  f("_unlockRandomText", _unlockRandomText);
  f("_spendSettings", _spendSettings);
  f("_adMoneyButton", _adMoneyButton);
  f("_adMoneyText", _adMoneyText);
  f("_adMoneyAmount", _adMoneyAmount);
  f("_adPlacement", _adPlacement);
  f("_searchRandomButtonInfo", _searchRandomButtonInfo);
  f("_sectionKey", _sectionKey);
  f("_selectImpact", _selectImpact);
  f("_selectSound", _selectSound);
  f("_findRandomImpact", _findRandomImpact);
  f("_findRandomSound", _findRandomSound);
  f("_finishUnlockImpact", _finishUnlockImpact);
  f("_finishUnlockSound", _finishUnlockSound);
  // With no steps the search would end without a pick, after the price had been paid.
  if (f.IsLoading() && _searchRandomButtonInfo.SearchesCount < 1) {
    f.Error("_searchRandomButtonInfo.SearchesCount must be at least 1; 1 is used");
    _searchRandomButtonInfo.SearchesCount = 1;
  }
}

void ShopScreen::Create() {
  _buttons.clear();
  // Built here rather than in the constructor, because the section key and the price come from
  // content.
  _randomUnlock = RandomSkinUnlock(_sectionKey);
  _randomUnlock.SetSpendSettings(_spendSettings.Get());
  eng::Node* root = _shopElementsRoot.Get();
  eng::Template* source = _shopButtonTemplate.Get();
  if (root && source) {
    for (const auto& skin : DefaultSkinResourceHandler::Instance().AvailableSkins()) {
      if (!skin) continue;
      eng::Node* node = eng::Clone(*source, root);
      auto* button = node ? node->GetComponent<ShopSkinButton>() : nullptr;
      if (!button) continue;
      node->SetName("Skin_" + skin->Id());
      button->Initialize(skin.Get());
      _buttons.push_back(button);
    }
    // Places the new buttons now instead of waiting for a later layout pass.
    if (auto* rect = root->GetComponent<eng::RectTransform>()) eng::LayoutRebuild::Now(*rect);
  }
  ScreenBase::Create();
}

ShopSkinButton* ShopScreen::ButtonOf(const std::string& skinId) const {
  for (ShopSkinButton* button : _buttons)
    if (button->Skin() && button->Skin()->Id() == skinId) return button;
  return nullptr;
}

void ShopScreen::Show() {
  // Read before the base call. A repeated Show of an open screen stops after that call, so the
  // price is not initialized twice and the scroll position stays.
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _subscriptions.clear();
  for (ShopSkinButton* button : _buttons) {
    button->Show();
    // These handlers capture a bare `this`, so they are kept in the list that Hide empties.
    _subscriptions.push_back(button->OnTapped.Add([this](ShopSkinButton& b) { Tap(b); }));
  }
  if (eng::Button* close = _closeButton.Get()) _subscriptions.push_back(close->OnClick.Add([this] { CloseShop(); }));
  if (eng::Button* random = _unlockRandomButton.Get())
    _subscriptions.push_back(random->OnClick.Add([this] { UnlockRandomClicked(); }));
  if (SpendSettingsBase* price = _spendSettings.Get()) {
    price->Initialize();
    _subscriptions.push_back(price->OnRefresh.Add([this] { RefreshUnlockRandom(); }));
  }
  _subscriptions.push_back(OnFinishUnlockItem.Add([this] { RefreshUnlockRandom(); }));
  if (eng::Button* money = _adMoneyButton.Get()) {
    if (eng::Text* label = _adMoneyText.Get())
      label->SetText(UiTexts::Format(UiTexts::Get("texts.get_money_for_ad", GameContainer::Instance().GetTextsSettings().GetMoneyForAd), _adMoneyAmount));
    money->GetNode().SetActive(eng::Device::IsNetworkReachable());
    _subscriptions.push_back(money->OnClick.Add([this] {
      // The amount is copied and the callback does not touch the screen, so a watched video pays
      // even if the shop has closed meanwhile.
      int amount = _adMoneyAmount;
      AdvertisementManager::Instance().ShowVideo(
          [amount](bool watched) {
            if (watched) MainMoneyHandler::Instance().AddResource(amount);
          },
          _adPlacement);
    }));
  }
  if (eng::ScrollView* scroll = _scrollView.Get()) scroll->SetNormalizedPosition({0, 0});
  RefreshAll();
}

void ShopScreen::Hide(const ScreenBaseHideInfo& data) {
  if (IsActive()) {
    _subscriptions.clear();
    for (ShopSkinButton* button : _buttons) button->Hide();
    // Pairs with the Initialize in Show; the active check keeps a Hide without a Show from
    // disposing the price.
    if (SpendSettingsBase* price = _spendSettings.Get()) price->Dispose();
  }
  ScreenBase::Hide(data);
}

void ShopScreen::RefreshAll() {
  for (ShopSkinButton* button : _buttons) button->UpdateButton();
  RefreshUnlockRandom();
}

int ShopScreen::LockedButtonsCount() const {
  int count = 0;
  for (ShopSkinButton* button : _buttons)
    if (button->Skin() && button->Skin()->CurrentSkinState() == SkinState::Locked) ++count;
  return count;
}

void ShopScreen::RefreshUnlockRandom() {
  eng::Button* button = _unlockRandomButton.Get();
  if (!button) return;
  // Puts the current count into the price before its text and affordability are read below.
  _randomUnlock.Refresh();
  SpendSettingsBase* price = _spendSettings.Get();
  if (eng::Text* label = _unlockRandomText.Get())
    label->SetText(UiTexts::Format(UiTexts::Get("texts.unlock_random", GameContainer::Instance().GetTextsSettings().UnlockRandomFormat),
                                   price ? price->Text() : std::string()));
  // The search flag is part of the test because refreshes also arrive during a search and must not
  // switch the button back on.
  button->SetInteractable(!_searching && price && price->CanSpend() && LockedButtonsCount() > 0);
}

void ShopScreen::CloseShop() {
  // A running search is already paid for and has yet to land on its skin.
  if (_searching) return;
  GameStateManager::Instance().SetGameState(GameState::Menu);
}

void ShopScreen::UnlockAndWear(DefaultSkinReward& skin) {
  HapticManager::Instance().Impact(_finishUnlockImpact);
  SoundManager::Instance().PlaySfx(_finishUnlockSound);
  // Owned first, then worn, and the buttons are redrawn after both so they show the final state.
  // Listeners of the event therefore see the skin as used.
  skin.Collect();
  skin.Use();
  RefreshAll();
  OnFinishUnlockItem.Raise();
}

void ShopScreen::Tap(ShopSkinButton& button) {
  DefaultSkinReward* skin = button.Skin();
  if (!skin || _searching) return;
  // A worn skin ignores the tap, an owned one is put on, and a locked one goes on to its first way
  // of being obtained.
  switch (skin->CurrentSkinState()) {
    case SkinState::Used:
      return;
    case SkinState::Unlocked:
      HapticManager::Instance().Impact(_selectImpact);
      SoundManager::Instance().PlaySfx(_selectSound);
      skin->Use();
      RefreshAll();
      return;
    case SkinState::Locked:
      break;
  }
  const SkinProgressInfo info = skin->GetInfo();
  if (info.Type == SkinGetType::MainCurrency) {
    // Nothing is granted unless the payment succeeds.
    if (MainMoneyHandler::Instance().TrySpend(info.Value)) UnlockAndWear(*skin);
    return;
  }
  if (info.Type != SkinGetType::Ads) return;  // premium, chest, progress...: nothing to do here
  // Blocks input while the video runs. The callback lifts the block before its early return, so it
  // also goes away when the video was not watched or the shop is gone.
  ScreensManager::Instance().BlockUi();
  eng::Ref<ShopSkinButton> target(&button);
  eng::Ref<ShopScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self, target](bool watched) {
        ScreensManager::Instance().UnBlockUi();
        ShopScreen* shop = self.Get();
        ShopSkinButton* b = target.Get();
        if (!watched || !shop || !b || !b->Skin()) return;
        DefaultSkinReward* s = b->Skin();
        // One video is one unit of progress: a skin asking for 3 stays locked after the first two,
        // where just its button is redrawn, and is granted and worn after the third.
        s->Collect({s->Id(), {SkinGetType::Ads, 1}}, true);
        if (s->CurrentSkinState() == SkinState::Unlocked)
          shop->UnlockAndWear(*s);
        else
          b->UpdateButton();
      },
      _adSkinPlacement);
}

void ShopScreen::UnlockRandomClicked() {
  if (_searching) return;
  eng::Ref<ShopScreen> self(this);
  // Replaces the default random grant with the visible search. The locked buttons are gathered
  // after payment, so the pool matches the store at that moment.
  _randomUnlock.TryUnlock([self] {
    ShopScreen* shop = self.Get();
    if (!shop) return;
    std::vector<ShopSkinButton*> locked;
    for (ShopSkinButton* button : shop->_buttons)
      if (button->Skin() && button->Skin()->CurrentSkinState() == SkinState::Locked) locked.push_back(button);
    shop->RunSearch(std::move(locked));
  }, [self](bool) {
    // Called right after the search has started, not when it ends; `_searching` then keeps the
    // button off.
    if (ShopScreen* shop = self.Get()) shop->RefreshUnlockRandom();
  });
}

void ShopScreen::RunSearch(std::vector<ShopSkinButton*> locked) {
  _lastSearch.clear();
  if (locked.empty()) return;
  _searchPool = std::move(locked);
  _lastPicked = nullptr;
  // With one candidate there is nothing to search, so it is unlocked at once without blocking
  // input. This also means SearchStep starts with at least two buttons.
  if (_searchPool.size() == 1) {
    _lastPicked = _searchPool.front();
    FinishSearch();
    return;
  }
  // Set before the refresh, which reads it to disable the button.
  _searching = true;
  ScreensManager::Instance().BlockUi();
  RefreshUnlockRandom();
  SearchStep(0);
}

void ShopScreen::SearchStep(int i) {
  // Steps 0 to SearchesCount - 1 pick a button and the call after them finishes: a count of 3
  // gives three picks, and the third wins after its own wait.
  if (i >= _searchRandomButtonInfo.SearchesCount) {
    ScreensManager::Instance().UnBlockUi();
    // Cleared before FinishSearch so that its refresh can enable the button again.
    _searching = false;
    FinishSearch();
    return;
  }
  HapticManager::Instance().Impact(_findRandomImpact);
  SoundManager::Instance().PlaySfx(_findRandomSound);
  // Never the same button twice in a row, except with only two to choose from.
  std::vector<ShopSkinButton*> choices;
  for (ShopSkinButton* button : _searchPool)
    if (button != _lastPicked || _searchPool.size() == 2) choices.push_back(button);
  ShopSkinButton* picked = choices[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(choices.size())))];
  _lastPicked = picked;
  _lastSearch.push_back(picked);
  picked->PlayFindAnimation();
  // Each wait differs from the one before by IncreaseTimeDelta: with 0.1 and 0.02, step 0 waits
  // 0.1 and step 3 waits 0.16.
  float wait = _searchRandomButtonInfo.TimeBetweenSwitch + _searchRandomButtonInfo.IncreaseTimeDelta * static_cast<float>(i);
  eng::Ref<ShopScreen> self(this);
  _searchDelay.Cancel();
  _searchDelay = DelayManager::Instance().ExecuteInTime(wait, [self, i] {
    if (ShopScreen* shop = self.Get()) shop->SearchStep(i + 1);
  });
}

void ShopScreen::FinishSearch() {
  ShopSkinButton* landed = _lastPicked;
  _searchPool.clear();
  if (landed && landed->Skin()) UnlockAndWear(*landed->Skin());
  // Repeated here for the case where no skin was landed on and UnlockAndWear did not run.
  RefreshUnlockRandom();
}

}  // namespace game
