#pragma once
// ShopScreen: the shop, shown in the game's Shop state. A grid of skin buttons, one per skin
// of the skin store in store order, inside a scroll view (the grid is longer than the
// screen); a tap buys a coin skin, watches one more video towards a video skin (n/N), or
// wears an owned one. The random-unlock button pays a growing price (RandomSkinUnlock) and
// then runs the search: the highlight hops over the locked buttons, slowing down, and the
// skin it stops on is granted and worn. The money button pays coins for a video. Closing
// goes back to the menu. The game's one store makes one section, so the section's work is
// done here.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/services/HapticSettings.h"
#include "game/skins/RandomSkinUnlock.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Node;
class ScrollView;
class Text;
}  // namespace eng

namespace game {

class DefaultSkinReward;
class ShopSkinButton;
class SpendSettingsBase;

struct SearchRandomButtonInfo {
  int SearchesCount = 12;          // flashes before it lands; at least 1
  float TimeBetweenSwitch = 0.08f;  // seconds between the first flashes
  float IncreaseTimeDelta = 0.03f;  // seconds added per flash, so it slows down
  void Describe(eng::Fields& f) {
    f("SearchesCount", SearchesCount);
    f("TimeBetweenSwitch", TimeBetweenSwitch);
    f("IncreaseTimeDelta", IncreaseTimeDelta);
  }
};

class ShopScreen : public ScreenBase {
 public:
  // An item was unlocked (bought, by videos, or by the search) and worn.
  eng::Event<> OnFinishUnlockItem;

  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void Describe(eng::Fields& f) override;

  const std::vector<ShopSkinButton*>& Buttons() const { return _buttons; }
  ShopSkinButton* ButtonOf(const std::string& skinId) const;
  // What a tap on the skin's button does (also the autopilot's way in).
  void Tap(ShopSkinButton& button);
  // The random-unlock button's click: pay, count, then search.
  void UnlockRandomClicked();
  bool IsSearching() const { return _searching; }
  // The buttons the last search flashed, in order (tests, screenshots).
  const std::vector<ShopSkinButton*>& LastSearch() const { return _lastSearch; }
  void CloseShop();
  void RefreshAll();

  // Content links, public for the autopilot and tests.
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::Button> _unlockRandomButton;
  eng::Ref<eng::Button> _adMoneyButton;

 private:
  void UnlockAndWear(DefaultSkinReward& skin);
  void RefreshUnlockRandom();
  void RunSearch(std::vector<ShopSkinButton*> locked);
  void SearchStep(int i);
  void FinishSearch();
  int LockedButtonsCount() const;

  eng::Ref<eng::ScrollView> _scrollView;
  eng::Ref<eng::Node> _shopElementsRoot;  // the grid the buttons go in
  eng::Ref<eng::Template> _shopButtonTemplate;
  eng::Ref<eng::Text> _unlockRandomText;
  eng::Ref<SpendSettingsBase> _spendSettings;
  eng::Ref<eng::Text> _adMoneyText;
  int _adMoneyAmount = 150;
  std::string _adPlacement = "get_money";
  std::string _adSkinPlacement = "ad_skin_increase_progress";
  SearchRandomButtonInfo _searchRandomButtonInfo;
  std::string _sectionKey = "default";
  ImpactFeedback _selectImpact = ImpactFeedback::Medium;
  std::string _selectSound = "skin_select";
  ImpactFeedback _findRandomImpact = ImpactFeedback::Light;
  std::string _findRandomSound = "shop_flash";
  ImpactFeedback _finishUnlockImpact = ImpactFeedback::Medium;
  std::string _finishUnlockSound = "skin_unlock";

  std::vector<ShopSkinButton*> _buttons;  // children of the grid, live with the screen
  RandomSkinUnlock _randomUnlock;
  std::vector<eng::Subscription> _subscriptions;  // while shown
  std::vector<ShopSkinButton*> _searchPool, _lastSearch;
  ShopSkinButton* _lastPicked = nullptr;
  DelayHandle _searchDelay;
  bool _searching = false;
};

}  // namespace game
