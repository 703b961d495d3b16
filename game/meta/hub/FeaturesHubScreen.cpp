/*
 * Shows a menu of features, each with a button that opens it and a badge that says something is
 * waiting there. Both the opening and the badge state are delegated to MetaFeatures by the entry's
 * feature name, so the hub holds no feature rules itself. Button handlers live from Show to Hide,
 * while badges are also polled from OnFrame.
 */
#include "game/meta/hub/FeaturesHubScreen.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/MetaFeatures.h"
#include "game/meta/progress/ProgressPieces.h"
#include "game/screens/MenuScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {

void HubEntry::Describe(eng::Fields& f) {
  f("Feature", Feature);
  f("Button", Button);
  f("Badge", Badge);
}

void FeaturesHubScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_entries", _entries);
  f("_backButton", _backButton);
  f("_infoText", _infoText);
  f("_missionsBar", _missionsBar);
}

void FeaturesHubScreen::Show() {
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  _buttons.clear();
  for (const HubEntry& entry : _entries)
    if (eng::Button* button = entry.Button.Get()) {
      // The handler gets its own copy of the name, so it does not depend on the entry staying in
      // place.
      std::string feature = entry.Feature;
      _buttons.push_back(button->OnClick.Add([feature] { Open(feature); }));
    }
  if (eng::Button* back = _backButton.Get())
    _buttons.push_back(back->OnClick.Add([] { ScreensManager::Instance().ShowScreen<MenuScreen>(); }));
  SetInfo("");
  RefreshBadges();
  if (ProgressController* bar = _missionsBar.Get()) {
    // The bar is created at the first showing only, and before its first refresh.
    if (!_barCreated) bar->Create();
    _barCreated = true;
    bar->RefreshProgress();  // steps passed since the last look pay now
  }
}

void FeaturesHubScreen::Hide(const ScreenBaseHideInfo& data) {
  // Dropping the subscriptions unhooks the buttons as soon as hiding begins.
  if (IsActive()) _buttons.clear();
  ScreenBase::Hide(data);
}

void FeaturesHubScreen::OnFrame() {
  if (!IsActive()) return;
  // Badges follow claims made in popups above the hub and the clock passing midnight.
  _sinceRefresh += GetNode().GetScene().GetClock().realDeltaTime;
  // Uses real time, so badges refresh about every half second: at 60 frames a second, roughly
  // every 30 frames.
  if (_sinceRefresh < 0.5f) return;
  RefreshBadges();
}

void FeaturesHubScreen::RefreshBadges() {
  // Reset here and not in OnFrame, so the refresh made by Show restarts the wait too.
  _sinceRefresh = 0.0f;
  for (const HubEntry& entry : _entries)
    if (eng::Node* badge = entry.Badge.Get()) badge->SetActive(HasBadge(entry.Feature));
}

// Returns the first entry with that name, or null. The pointer goes into _entries and is good only
// while that list is unchanged.
const HubEntry* FeaturesHubScreen::Entry(std::string_view feature) const {
  for (const HubEntry& entry : _entries)
    if (entry.Feature == feature) return &entry;
  return nullptr;
}

// Finds the hub through ScreensManager, so callers need no pointer to it. Without a hub or an info
// text the call does nothing.
void FeaturesHubScreen::SetInfo(const std::string& text) {
  auto* hub = ScreensManager::Instance().GetScreen<FeaturesHubScreen>();
  if (eng::Text* info = hub ? hub->_infoText.Get() : nullptr) info->SetText(text);
}

bool FeaturesHubScreen::HasBadge(std::string_view feature) { return MetaFeatures::HasSomethingWaiting(feature); }

void FeaturesHubScreen::Open(std::string_view feature) { MetaFeatures::Open(feature); }

ENG_COMPONENT(FeaturesHubScreen);

}  // namespace game
