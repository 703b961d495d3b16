/*
 * Runs a level from its template to its reported end. The parameterless creation picks a level
 * from the saved indices and passes it to the two-argument one, which clears the old level, builds
 * the new one and subscribes to its end. StartLevel then sets the match going, and OnLevelFinished
 * carries the result to the counters, screens, analytics and listeners. A broken template sends
 * creation through SkipBrokenLevel and back in again until a level builds or the attempts run out.
 * Side levels share this path, told apart by _sideLevelEnd being set, and leave saved progress and
 * analytics alone.
 */
#include "game/levels/LevelsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/GameStateManager.h"
#include "game/core/ListUtills.h"
#include "game/core/StatisticsManager.h"
#include "game/core/TimeManager.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LocationsSettings.h"
#include "game/services/AnalyticsKeys.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GameScreens.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "game/skins/ProgressSkinTypes.h"
#include "game/ui/ScreensManager.h"

namespace game {
namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Linear leaves the switch and shares the last return with values outside the enum, so an unknown
// number still gives a mode.
eng::FogMode ToEngine(LocationFogMode mode) {
  switch (mode) {
    case LocationFogMode::Exponential: return eng::FogMode::Exponential;
    case LocationFogMode::ExponentialSquared: return eng::FogMode::ExponentialSquared;
    case LocationFogMode::Linear: break;
  }
  return eng::FogMode::Linear;
}

// Names the settings in a message: their file when they came from one.
std::string SettingsName(const LocationsSettings& settings) {
  return settings.ResourcePath().empty() ? std::string("the locations settings") : "'" + settings.ResourcePath() + "'";
}

}  // namespace

LevelsManager::LevelsManager() = default;
LevelsManager::~LevelsManager() = default;

void LevelsManager::Describe(eng::Fields& f) {
  f("_locationsSettings", _locationsSettings);
  f("_winTimeInfo", _winTimeInfo);
  f("_loseTimeInfo", _loseTimeInfo);
  f("_reviveTimeInfo", _reviveTimeInfo);
  f("_isDebug", _isDebug);
  f("_levelMusic", _levelMusic);
  // A local adapter that describes the playback settings under their own field names. It holds a
  // reference, so a value read into it lands directly in _musicSettings.
  struct MusicFields {
    PlaybackSettings& settings;
    void Describe(eng::Fields& fields) {
      fields("_volume", settings._volume);
      fields("_loop", settings._loop);
    }
  } music{_musicSettings};
  f("_musicSettings", music);
}

std::string LevelsManager::CurrentLevelName() const {
  return _currentLevel && _currentLevelInfo ? _currentLevelInfo->TemplateName() : std::string();
}

LocationsSettings* LevelsManager::GetLocationsSettings() const { return _locationsSettings.Get(); }

void LevelsManager::SetLocationsSettings(LocationsSettings* settings) { _locationsSettings = settings; }

void LevelsManager::SetTimeInfos(const TimeInfo& win, const TimeInfo& lose, const TimeInfo& revive) {
  _winTimeInfo = win;
  _loseTimeInfo = lose;
  _reviveTimeInfo = revive;
}

// A failed load is not reported here: the settings stay empty, and CreateLevel() turns that into
// an unplayable reason when a level is asked for.
void LevelsManager::Initialize() {
  SingletonComponent<LevelsManager>::Initialize();
  // A manager made without its template reads the game's locations from their usual place.
  if (!_locationsSettings)
    _locationsSettings = eng::Resources::Load<LocationsSettings>(DefaultLocationsSettingsPath);
  SoundManager::Instance().PlayMainAudio(_levelMusic, _musicSettings);
}

void LevelsManager::CreateLevel() {
  LocationsSettings* settings = _locationsSettings.Get();
  LocationInfo* location = settings ? settings->CurrentLocation() : nullptr;
  if (!location) {
    // Returns before anything is disposed, so a level already in the scene stays there.
    SetUnplayable(settings ? "no location of " + SettingsName(*settings) + " holds a level"
                           : "the locations settings could not be loaded");
    return;
  }
  int index = ListUtills::ClampIndexByRemainder(location->LocationLevels, StatisticsManager::Instance().CurrentLocationLevelIndex());
  // The level travels as a pointer into the location's own list, and _currentLevelInfo keeps that
  // pointer. The list must not be reallocated while the level is current.
  CreateLevel(&location->LocationLevels[static_cast<size_t>(index)], location);
}

void LevelsManager::DisposeCurrentLevel() {
  if (LevelBase* level = _currentLevel.Get()) {
    // Unsubscribed before Dispose, so an end raised during the teardown cannot be counted as a
    // result.
    _levelFinishedSubscription.Reset();
    level->Dispose();
    // Switched off at once so nothing of it runs while its destruction waits for the frame end.
    level->GetNode().SetActive(false);
    GetScene().Destroy(&level->GetNode());
  }
  // Done even when the level's node is already gone, since the info is tracked by its own pointer.
  if (_currentLevelInfo) _currentLevelInfo->Dispose();
  _currentLevelInfo = nullptr;
  _currentLevel.Reset();
  // A side level disposed before its end never calls its callback; one that has reported already
  // gave a copy to the delayed call.
  _sideLevelEnd = nullptr;
}

void LevelsManager::CreateLevelBehindTransition() {
  ScreensManager& screens = ScreensManager::Instance();
  auto* transition = screens.GetScreen<TransitionPopup>();
  if (!transition) {
    CreateLevel();
    return;
  }
  auto info = std::make_shared<TransitionPopupShowInfo>();
  // The popup may call back after this manager is destroyed, so the callback holds a reference it
  // can test instead of a bare this. The popup is hidden in either case, or the screen would stay
  // covered.
  eng::Ref<LevelsManager> self(this);
  info->ShowCallback = [self] {
    if (LevelsManager* manager = self.Get()) manager->CreateLevel();
    ScreensManager::Instance().HidePopup<TransitionPopup>();
  };
  screens.ShowPopup(transition, info);
}

bool LevelsManager::CreateSideLevel(LevelInfo* level, LocationInfo* location, SideLevelEnd onEnd) {
  // A missing callback becomes one that does nothing, because a set callback is what marks a side
  // level here, in StartLevel and in OnLevelFinished.
  _pendingSideLevelEnd = onEnd ? std::move(onEnd) : SideLevelEnd([](bool, const std::string&) {});
  CreateLevel(level, location);
  // CreateLevel clears both members first and sets them again only after a successful build, so
  // together they tell whether this side level exists.
  return _currentLevel && _sideLevelEnd;
}

void LevelsManager::CreateLevel(LevelInfo* level, LocationInfo* location) {
  DisposeCurrentLevel();
  // Taken into a local and cleared at once, so that a failed attempt cannot make the next ordinary
  // level a side level. The explicit null is needed because a moved-from std::function has no
  // guaranteed state.
  SideLevelEnd sideEnd = std::move(_pendingSideLevelEnd);
  _pendingSideLevelEnd = nullptr;
  _sideLevelEnd = nullptr;
  LocationsSettings* settings = _locationsSettings.Get();
  // The old level is already gone by now, even if the arguments are refused. A side level can do
  // without the locations settings because its location comes from the caller.
  if (!level || !location || (!settings && !sideEnd)) {
    eng::Log::Error("LevelsManager: CreateLevel needs a level, its location and the locations settings");
    return;
  }
  if (sideEnd) {
    // Not one of the locations' levels: nothing of the main progress moves, and a level that
    // does not build is the caller's to report.
    LightScene(*location);
    eng::Node* root = BuildLevel(*level);
    if (!root) return;
    _currentLevelInfo = level;
    LevelBase* created = root->GetComponent<LevelBase>();
    _currentLevel = created;
    // Cleared before Initialize and the subscription, or the previous level's end would make this
    // one's report look like a repeat.
    _currentLevelReported = false;
    _sideLevelEnd = std::move(sideEnd);
    created->Initialize();
    _levelFinishedSubscription = created->OnLevelFinished.Add(
        [this](bool isWin, std::string finishType) { OnLevelFinished(isWin, finishType); });
    // Leaves before the game state is set to Menu and before the analytics are filled, so
    // _currentLevelAnalytics still describes the last main level.
    return;
  }
  // The saved index equals the list size once a location's last level is won: with 5 levels, index
  // 5 becomes 0 and the location index grows by one.
  if (StatisticsManager::Instance().CurrentLocationLevelIndex() >= static_cast<int32_t>(location->LocationLevels.size())) {
    // One write: a crash between the two would restart the location from its first level.
    eng::SaveStore::Batch progress(eng::SaveStore::Shared());
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(0);
    StatisticsManager::Instance().SetCurrentLocationIndex(StatisticsManager::Instance().CurrentLocationIndex() + 1);
    location = settings->CurrentLocation();
    if (!location) return;  // logged by CurrentLocation
  }
  LightScene(*location);

  eng::Node* root = BuildLevel(*level);
  if (!root) {
    SkipBrokenLevel(*level);
    return;
  }
  // Any main level that builds ends the run of failures, so the next broken one records the
  // player's place afresh.
  _brokenInARow = 0;
  _unplayableReason.clear();
  _currentLevelInfo = level;
  // Not checked for null: BuildLevel returns a root only if it carries a LevelBase.
  LevelBase* created = root->GetComponent<LevelBase>();
  _currentLevel = created;
  _currentLevelReported = false;
  created->Initialize();
  _levelFinishedSubscription = created->OnLevelFinished.Add(
      [this](bool isWin, std::string finishType) { OnLevelFinished(isWin, finishType); });

  // At least 1, because the loop number below divides by it.
  int32_t levelsCount = std::max(1, settings->LevelsCount());
  _currentLevelAnalytics = {};
  _currentLevelAnalytics.LevelNumber = settings->LevelNumber(location, level);
  // Analytics get the name in lower case, \"level_3\", while CurrentLevelName keeps \"Level_3\".
  _currentLevelAnalytics.LevelName = Lower(level->TemplateName());
  // Counts the start that StartLevel has yet to record: with 4 levels started this is 5, and the
  // saved counter reaches 5 when play begins.
  _currentLevelAnalytics.LevelCount = StatisticsManager::Instance().StartedLevelsCount() + 1;
  // Loops count from 1: with 3 levels, 2 completed give loop 1, 3 give loop 2 and 7 give loop 3.
  _currentLevelAnalytics.LevelLoop =
      static_cast<int32_t>(std::floor(static_cast<double>(StatisticsManager::Instance().CompletedLevelsCount()) / levelsCount)) + 1;

  GameStateManager::Instance().SetGameState(GameState::Menu);
}

eng::Node* LevelsManager::BuildLevel(LevelInfo& level) {
  eng::Template* source = level.LevelTemplate();
  if (!source) {
    eng::Log::Error("LevelsManager: level '" + level.LevelTemplateAsset + "' has no template");
    level.Dispose();
    return nullptr;
  }
  eng::Node* root = eng::Clone(*source, nullptr);
  if (!root || !root->GetComponent<LevelBase>()) {
    eng::Log::Error("LevelsManager: level template '" + level.LevelTemplateAsset + "' has no LevelBase on its root");
    // The failed clone is already a node, so it is destroyed here; the caller gets null and has
    // nothing to clean up.
    if (root) GetScene().Destroy(root);
    level.Dispose();
    return nullptr;
  }
  return root;
}

// Calls CreateLevel, which comes back here if the next level is broken too; the counter bounds
// that recursion. With 3 levels, the first and second failures each move on, and the third
// restores the saved place and gives up.
void LevelsManager::SkipBrokenLevel(LevelInfo& broken) {
  LocationsSettings* settings = _locationsSettings.Get();
  StatisticsManager& stats = StatisticsManager::Instance();
  // Recorded only at the first failure, so the pair keeps the place from before the whole run, not
  // from the last skip.
  if (_brokenInARow == 0) _progressBeforeSkips = {stats.CurrentLocationIndex(), stats.CurrentLocationLevelIndex()};
  // Every level tried once and none built: nothing can be played, and the player's place is
  // put back where it was for a game whose content is mended.
  if (!settings || ++_brokenInARow >= std::max(1, settings->LevelsCount())) {
    _brokenInARow = 0;
    {
      eng::SaveStore::Batch progress(eng::SaveStore::Shared());
      stats.SetCurrentLocationIndex(_progressBeforeSkips.first);
      stats.SetCurrentLocationLevelIndex(_progressBeforeSkips.second);
    }
    SetUnplayable("no level can be built (the last one tried: '" + broken.LevelTemplateAsset + "')");
    return;
  }
  LocationInfo* location = nullptr;
  {
    // The player can never win a level that does not build: the saved progress moves past
    // it, as one write, so the next win does not land on it again.
    eng::SaveStore::Batch progress(eng::SaveStore::Shared());
    stats.SetCurrentLocationLevelIndex(stats.CurrentLocationLevelIndex() + 1);
    // Kept inside the batch because finding the location can itself move the saved indices when
    // the step above finished a location.
    location = settings->CurrentLocation();
  }
  // Read only after CurrentLocation, so that it follows any move to the next location.
  LevelInfo* next = settings->CurrentLevelInfo();
  if (!location || !next) {
    SetUnplayable("no location of " + SettingsName(*settings) + " holds a level");
    return;
  }
  eng::Log::Error("LevelsManager: level '" + broken.LevelTemplateAsset + "' cannot be built; skipped to '" +
                  next->LevelTemplateAsset + "'");
  CreateLevel(next, location);
}

void LevelsManager::SetUnplayable(const std::string& why) {
  _unplayableReason = "nothing can be played: " + why;
  eng::Log::Error("LevelsManager: " + _unplayableReason);
}

void LevelsManager::LightScene(const LocationInfo& location) {
  eng::RenderSettings& render = eng::RenderWorld::Of(GetScene()).Settings();
  // Made on first use and kept by the manager; later levels change its colours in place instead of
  // making another material.
  if (!_skyMaterial) _skyMaterial = eng::Material::Make(glm::vec4(1.0f), eng::Shading::GradientSky, "LocationSky");
  const SkyboxInfo& sky = location.SkyboxMaterial;
  _skyMaterial->SetSky({sky.Top.ToVec4(), sky.Horizon.ToVec4(), sky.Bottom.ToVec4(), sky.Sharpness});
  render.sky = _skyMaterial;
  const eng::Color& ambient = location.EnvironmentColor;
  render.ambient = glm::vec3(ambient.r, ambient.g, ambient.b);
  const FogConfiguration& fog = location.Fog;
  // Written before the early return, or fog from the previous location would stay on in a location
  // without it.
  render.fog.enabled = fog.IsFog;
  if (!fog.IsFog) return;  // the rest of the fog stays as it was
  render.fog.color = fog.Color.ToVec4();
  render.fog.mode = ToEngine(fog.Mode);
  render.fog.density = fog.Density;
  render.fog.start = fog.Start;
  render.fog.end = fog.End;
}

void LevelsManager::StartLevel() {
  LevelBase* level = _currentLevel.Get();
  if (!level) {
    eng::Log::Error("LevelsManager: StartLevel without a level");
    return;
  }
  GameStateManager::Instance().SetGameState(GameState::Game);
  // Read before StartMatch, so the counter has already moved if the match reacts at once.
  if (!_sideLevelEnd)
    StatisticsManager::Instance().SetStartedLevelsCount(StatisticsManager::Instance().StartedLevelsCount() + 1);
  auto first = std::make_shared<GameScreeenShowInfo>();
  first->IsFirstShow = true;
  ScreensManager::Instance().ShowScreen<GameScreen>(first);
  level->StartMatch();
  if (!_sideLevelEnd) Send(AnalyticsKeys::Levels::LevelStart, LevelParams());
}

void LevelsManager::SaveLevel() {
  if (LevelBase* level = _currentLevel.Get()) level->SaveCheckpointData();
}

// Does not clear the reported flag, so a revive has to come before the level reports its end;
// otherwise the later end would be ignored as a repeat.
void LevelsManager::Revive() {
  if (LevelBase* level = _currentLevel.Get()) level->ApplyCheckpointData();
}

void LevelsManager::SetReviveTimeScale(std::function<void()> callback) { ApplyTimeInfo(_reviveTimeInfo, std::move(callback)); }

// The delay runs in unscaled time so that the slow motion does not stretch it: 0.5 seconds
// measured at a scale of 0.1 would last 5 real seconds.
void LevelsManager::ApplyTimeInfo(const TimeInfo& info, std::function<void()> callback) {
  TimeManager::Instance().SetTimeScale(info.ChangeInfo);
  // Not cancelled by a later time info: each follow-up (a screen) must still come.
  _timeInfoCall = DelayManager::Instance().ExecuteInTimeUnscaled(info.Delay, [callback = std::move(callback)] {
    if (callback) callback();
    // Runs after the callback and also without one, so the slow scale always ends with the delay.
    TimeManager::Instance().SetDefaultImmediate();
  });
}

void LevelsManager::OnLevelFinished(bool isWin, const std::string& finishType) {
  LevelBase* level = _currentLevel.Get();
  // A level ends once: a second report would count it again and, after a win, skip a level.
  if (_currentLevelReported) {
    eng::Log::Warning("LevelsManager: level '" + CurrentLevelName() + "' reported its end again; ignored");
    return;
  }
  _currentLevelReported = true;
  if (_sideLevelEnd) {
    ScreensManager::Instance().HideScreen<GameScreen>();
    // Copied into the delayed call, since building another level clears the member and may happen
    // before the delay is over.
    SideLevelEnd onEnd = _sideLevelEnd;
    ApplyTimeInfo(isWin ? _winTimeInfo : _loseTimeInfo, [onEnd, isWin, finishType] { onEnd(isWin, finishType); });
    // LevelNumber stays 0 for a side level, and the result goes only to listeners, not into the
    // queue that TakeFinishedResults empties.
    LevelResultInfo result;
    result.LevelName = CurrentLevelName();
    result.IsWin = isWin;
    result.FinishType = finishType;
    result.PlayTime = level ? level->PlayTime() : 0.0f;
    result.FinishedCharacters = level ? level->FinishedCharactersCount() : 0;
    OnLevelResult.Raise(result);  // missions count a bonus win as a win
    return;
  }
  {
    // The counters of one finished level reach the disk together: a crash between a win's
    // count and its level index would replay the level just won.
    eng::SaveStore::Batch progress(eng::SaveStore::Shared());
    StatisticsManager& stats = StatisticsManager::Instance();
    // Wins and losses both count as battles. A loss leaves the level index alone, so the next
    // creation picks the same level again.
    stats.SetBattlesCount(stats.BattlesCount() + 1);
    if (isWin) {
      stats.SetCompletedLevelsCount(stats.CompletedLevelsCount() + 1);
      stats.SetCurrentLocationLevelIndex(stats.CurrentLocationLevelIndex() + 1);
    }
  }
  ScreensManager::Instance().HideScreen<GameScreen>();

  eng::Ref<LevelsManager> self(this);
  if (isWin) {
    ApplyTimeInfo(_winTimeInfo, [] {
      // The win screen's bar works towards the store's progress skin (none when all are owned).
      auto info = std::make_shared<FinishWinScreenInfo>();
      // Looked up when the delay ends, so the screen gets the progress skin of that moment.
      info->Skin = DefaultSkinResourceHandler::Instance().GetProgressSkin();
      ScreensManager::Instance().ShowScreen<FinishWinScreen>(info);
    });
  } else {
    auto showLose = [] { ScreensManager::Instance().ShowScreen<FinishLoseScreen>(); };
    if (level && level->HasRevive())
      showLose();  // the revive offer was declined: no second slow motion
    else
      ApplyTimeInfo(_loseTimeInfo, showLose);
  }

  float playTime = level ? level->PlayTime() : 0.0f;
  namespace Keys = AnalyticsKeys::Levels;
  // Built and sent right away, without waiting for the slow motion or the result screen.
  AnalyticsDictionary params = LevelParams();
  params.Add(Keys::Parameters::Progress, int32_t{100});
  params.Add(Keys::Parameters::Time, playTime);
  params.Add(Keys::Parameters::Result, isWin ? Keys::Values::Win : Keys::Values::Lose);
  params.Add(Keys::Parameters::FinishType, finishType);
  Send(Keys::LevelFinish, params);

  LevelResultInfo result;
  result.LevelNumber = _currentLevelAnalytics.LevelNumber;
  result.LevelName = CurrentLevelName();
  result.IsWin = isWin;
  result.FinishType = finishType;
  result.PlayTime = playTime;
  result.FinishedCharacters = level ? level->FinishedCharactersCount() : 0;
  // Queued before the event is raised, so a listener that takes the finished results finds this
  // one among them. Past 64 entries the oldest are dropped.
  _finishedResults.push_back(result);
  while (_finishedResults.size() > 64) _finishedResults.pop_front();  // nobody reading: keep it small
  OnLevelResult.Raise(result);
}

// The start and finish events both take their level fields from here. The values were fixed when
// the level was created, so counters updated at its end do not change them.
AnalyticsDictionary LevelsManager::LevelParams() const {
  namespace Keys = AnalyticsKeys::Levels::Parameters;
  const CurrentLevelAnalyticsInfo& info = _currentLevelAnalytics;
  return {{std::string(Keys::Number), info.LevelNumber}, {std::string(Keys::Level), info.LevelName},
          {std::string(Keys::Count), info.LevelCount},   {std::string(Keys::Diff), info.LevelDiff},
          {std::string(Keys::Loop), info.LevelLoop},     {std::string(Keys::Random), info.LevelRandom},
          {std::string(Keys::Type), info.LevelType},     {std::string(Keys::GameMode), info.LevelGameMode}};
}

void LevelsManager::Send(std::string_view name, const AnalyticsDictionary& params) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.SendEvent(name, params);
  analytics.ForceSendAllEvents();
}

std::deque<LevelResultInfo> LevelsManager::TakeFinishedResults() {
  std::deque<LevelResultInfo> taken;
  // The swap leaves the queue empty, so each result is handed out once.
  taken.swap(_finishedResults);
  return taken;
}

bool LevelsManager::IsWaitingForStart() const {
  auto* states = GameStateManager::TryGetInstance();
  // Without a game state manager the answer is false.
  return _currentLevel && states && states->GetGameState() == GameState::Menu;
}

ENG_COMPONENT(LevelsManager);

}  // namespace game
