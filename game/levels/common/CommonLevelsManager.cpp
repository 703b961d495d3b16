/*
 * Runs a common level from choice to result on top of LevelsManager. CreateLevel picks the level,
 * has it built as a side level and hooks up its end; StartLevel, which needs a successful
 * CreateLevel before it, counts and starts it. When the side level ends, the callback given to
 * LevelsManager finishes the CommonLevel, whose OnLevelFinished event leads back here to send
 * analytics, count a win and raise OnLevelEnded. The analytics values are filled at creation and
 * shared by the start and finish events.
 */
#include "game/levels/common/CommonLevelsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "game/core/StatisticsManager.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/levels/common/CommonLevel.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "game/services/AnalyticsKeys.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

std::string Lower(std::string text) {
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void CommonLevelsManager::Describe(eng::Fields& f) {
  f("_currentLocationsSettings", _currentLocationsSettings);
  f("_useAnotherCounterForBonusLevel", _useAnotherCounterForBonusLevel);
}

void CommonLevelsManager::Initialize() {
  SingletonComponent<CommonLevelsManager>::Initialize();
  // Settings that came from content or from an earlier SetSettings call are kept; the default is
  // loaded only when there are none.
  if (!_currentLocationsSettings)
    _currentLocationsSettings = eng::Resources::Load<CommonLocationsSettings>(CommonLocationsSettings::DefaultPath);
}

void CommonLevelsManager::SetSettings(CommonLocationsSettings* settings) { _currentLocationsSettings = settings; }

// Holding a common level is not enough: the level manager must also be on a side level, as it may
// have gone on to another kind since.
bool CommonLevelsManager::IsPlaying() const {
  auto* levels = LevelsManager::TryGetInstance();
  return _currentLevel && levels && levels->IsSideLevel();
}

bool CommonLevelsManager::CreateLevel() {
  CommonLocationsSettings* settings = Settings();
  if (!settings) {
    eng::Log::Error("CommonLevelsManager: no common locations settings");
    return false;
  }
  CommonLocationInfo* location = settings->CurrentLocation();
  CommonLevelInfo* level = location ? settings->CurrentLevelInfo() : nullptr;
  if (!level) return false;  // logged by CurrentLocation
  return CreateLevel(level, location);
}

bool CommonLevelsManager::CreateLevel(CommonLevelInfo* levelInfo, CommonLocationInfo* location) {
  // The old level is let go before the arguments are checked, so a failed call leaves no current
  // level. Dropping the subscription first keeps anything raised during the disposal from reaching
  // this manager.
  _finishedSubscription.Reset();
  if (CommonLevel* old = _currentLevel.Get()) old->Dispose();
  _currentLevel.Reset();
  _currentLevelInfo = nullptr;
  _currentLocationInfo = nullptr;
  if (!levelInfo || !location) {
    eng::Log::Error("CommonLevelsManager: CreateLevel needs a level and its location");
    return false;
  }
  // Kept in a member because its address goes to CreateSideLevel, and a local would be gone once
  // this call returns.
  _currentLook = location->AsLocation();
  LevelsManager& levels = LevelsManager::Instance();
  // The callbacks hold this reference instead of `this`, so they can tell when the manager no
  // longer exists and do nothing.
  eng::Ref<CommonLevelsManager> self(this);
  auto onEnd = [self](bool isWin, const std::string& finishType) {
    CommonLevelsManager* manager = self.Get();
    CommonLevel* level = manager ? manager->_currentLevel.Get() : nullptr;
    if (!level) return;
    // Must come before FinishLevel, which raises OnLevelFinished within the call; the handler
    // there copies this count into the result.
    if (LevelBase* base = LevelsManager::Instance().CurrentLevel()) manager->_finishedCharacters = base->FinishedCharactersCount();
    level->FinishLevel(isWin, finishType);
  };
  if (!levels.CreateSideLevel(&levelInfo->Level, &_currentLook, onEnd)) {
    eng::Log::Error("CommonLevelsManager: level '" + levelInfo->Level.LevelTemplateAsset + "' cannot be built");
    return false;
  }
  LevelBase* base = levels.CurrentLevel();
  CommonLevel* level = base ? base->GetNode().GetComponent<CommonLevel>() : nullptr;
  if (!level) {
    // A plain level would play, but nothing would count it or pay its end.
    eng::Log::Error("CommonLevelsManager: level '" + levelInfo->Level.LevelTemplateAsset + "' has no CommonLevel on its root");
    // Has the level manager build a level of its own in place of the one just rejected.
    // _currentLevel is still empty here, so IsPlaying stays false.
    levels.CreateLevel();
    return false;
  }
  _currentLevelInfo = levelInfo;
  _currentLocationInfo = location;
  _currentLevel = level;
  _finishedCharacters = 0;
  level->Initialize();
  _finishedSubscription = level->OnLevelFinished.Add([self](const CommonLevelFinishInfo& info) {
    if (CommonLevelsManager* manager = self.Get()) manager->CurrentLevelOnOnLevelFinished(info);
  });

  CommonLocationsSettings* settings = Settings();
  StatisticsManager& stats = StatisticsManager::Instance();
  // At least 1, as it is the divisor of the loop number below.
  const int32_t levelsCount = std::max(1, settings ? settings->LevelsCount() : 1);
  _currentLevelAnalytics = {};
  _currentLevelAnalytics.LevelNumber = settings ? settings->LevelNumber(location, levelInfo) : 0;
  _currentLevelAnalytics.LevelName = Lower(levelInfo->Level.TemplateName());
  // The number this start will have: with 7 levels started so far it is 8, the same value
  // StartLevel then stores.
  _currentLevelAnalytics.LevelCount = stats.StartedLevelsCount() + 1;
  // Loops count from 1: 25 completed levels with 10 in the settings give floor(2.5) + 1 = 3.
  _currentLevelAnalytics.LevelLoop =
      static_cast<int32_t>(std::floor(static_cast<double>(stats.FullCompletedLevelsCount()) / levelsCount)) + 1;
  _currentLevelAnalytics.LevelType = Lower(level->LevelType());
  return true;
}

void CommonLevelsManager::StartLevel() {
  CommonLevel* level = _currentLevel.Get();
  if (!level) {
    eng::Log::Error("CommonLevelsManager: StartLevel without a level");
    return;
  }
  StatisticsManager& stats = StatisticsManager::Instance();
  stats.SetStartedLevelsCount(stats.StartedLevelsCount() + 1);
  AnalyticsDictionary params = LevelParams();
  // Lets a subclass add to or change the parameters before they are sent.
  EditStartEventData(params);
  Send(AnalyticsKeys::Levels::LevelStart, params);
  LevelsManager::Instance().StartLevel();
  LevelBase* base = LevelsManager::Instance().CurrentLevel();
  // Takes the play time after the level manager has started the level, so the start time is on
  // that level's own clock.
  level->StartLevel(base ? base->PlayTime() : 0.0f);
  OnLevelStarted.Raise();
}

// True means that play was set going, not that the level was built: a failure inside `build` is
// logged but not returned.
bool CommonLevelsManager::PlayFromHub() {
  CommonLocationsSettings* settings = Settings();
  if (!settings || !settings->CurrentLevelInfo()) {
    eng::Log::Error("CommonLevelsManager: no common level to play");
    return false;
  }
  ScreensManager& screens = ScreensManager::Instance();
  eng::Ref<CommonLevelsManager> self(this);
  auto build = [self] {
    CommonLevelsManager* manager = self.Get();
    if (manager && manager->CreateLevel()) manager->StartLevel();
  };
  auto* transition = screens.GetScreen<TransitionPopup>();
  // Without a transition popup the level is built at once, with nothing to cover the change.
  if (!transition) {
    build();
    return true;
  }
  auto info = std::make_shared<TransitionPopupShowInfo>();
  // The popup is hidden only after the build, so the old level is swapped for the new one behind
  // it.
  info->ShowCallback = [build] {
    build();
    ScreensManager::Instance().HidePopup<TransitionPopup>();
  };
  screens.ShowPopup(transition, info);
  return true;
}

// Sends the finish event, then counts, then raises OnLevelEnded. That order lets the listeners of
// OnLevelEnded read counters and a place that already include this win. Should the level be gone,
// progress is taken as 1 and the type as Default.
void CommonLevelsManager::CurrentLevelOnOnLevelFinished(const CommonLevelFinishInfo& info) {
  CommonLevel* level = _currentLevel.Get();
  namespace Keys = AnalyticsKeys::Levels;
  AnalyticsDictionary params = LevelParams();
  const float progress = level ? level->Progress() : 1.0f;
  // Sent as a whole percentage in text form: a progress of 0.756 becomes "76".
  params.Add(Keys::Parameters::Progress, std::to_string(static_cast<int32_t>(std::lround(progress * 100.0f))));
  LevelBase* base = LevelsManager::Instance().CurrentLevel();
  // Whole seconds, rounded down: 12.9 is sent as 12.
  params.Add(Keys::Parameters::Time, std::floor(base ? base->PlayTime() : 0.0f));
  params.Add(Keys::Parameters::Result, info.IsWin ? Keys::Values::Win : Keys::Values::Lose);
  EditFinishEventData(params);
  Send(Keys::LevelFinish, params);

  const std::string type = level ? level->LevelType() : std::string(LevelTypes::Default);
  if (info.IsWin) CountWin(type, _useAnotherCounterForBonusLevel);
  CommonLevelResult result{info.IsWin, info.FinishType, type, _finishedCharacters};
  OnLevelEnded.Raise(result);
}

void CommonLevelsManager::CountWin(const std::string& levelType, bool useAnotherCounterForBonus) {
  // Groups the counter and the place into one write, so the store cannot end up with a win counted
  // but the place not moved. It has to live until the end of the method.
  eng::SaveStore::Batch progressWrite(eng::SaveStore::Shared());
  StatisticsManager& stats = StatisticsManager::Instance();
  if (useAnotherCounterForBonus && levelType == LevelTypes::Bonus)
    stats.SetCompletedBonusLevelsCount(stats.CompletedBonusLevelsCount() + 1);
  else
    stats.SetCompletedLevelsCount(stats.CompletedLevelsCount() + 1);
  // Outside the branch on purpose: a bonus win with its own counter leaves the completed levels as
  // they were, yet still moves the place from, say, 4 to 5.
  CommonLevelProgress::SetLevelIndex(CommonLevelProgress::LevelIndex() + 1);
}

// Reads only what CreateLevel stored, so both events of one level describe it alike even though
// the counters have changed in between.
AnalyticsDictionary CommonLevelsManager::LevelParams() const {
  namespace Keys = AnalyticsKeys::Levels::Parameters;
  const CurrentLevelAnalyticsInfo& info = _currentLevelAnalytics;
  return {{std::string(Keys::Number), info.LevelNumber}, {std::string(Keys::Level), info.LevelName},
          {std::string(Keys::Count), info.LevelCount},   {std::string(Keys::Diff), info.LevelDiff},
          {std::string(Keys::Loop), info.LevelLoop},     {std::string(Keys::Random), info.LevelRandom},
          {std::string(Keys::Type), info.LevelType},     {std::string(Keys::GameMode), info.LevelGameMode}};
}

void CommonLevelsManager::Send(std::string_view name, const AnalyticsDictionary& params) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SendEvent(name, params);
  // Forces sending right after each event, so a level's start or finish does not wait for later
  // events.
  analytics.ForceSendAllEvents();
}

ENG_COMPONENT(CommonLevelsManager);

}  // namespace game
