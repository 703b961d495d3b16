#include "game/levels/LevelsManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameStateManager.h"
#include "game/core/ListUtills.h"
#include "game/core/TimeManager.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelStatistics.h"
#include "game/levels/LocationsSettings.h"

namespace game {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

eng::FogMode ToEngine(LocationFogMode mode) {
  switch (mode) {
    case LocationFogMode::Exponential: return eng::FogMode::Exponential;
    case LocationFogMode::ExponentialSquared: return eng::FogMode::ExponentialSquared;
    case LocationFogMode::Linear: break;
  }
  return eng::FogMode::Linear;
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
  f("_musicSettings", _musicSettings);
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

void LevelsManager::Initialize() {
  SingletonComponent<LevelsManager>::Initialize();
  // A manager made without its template reads the game's locations from their usual place.
  if (!_locationsSettings)
    _locationsSettings = eng::Resources::Load<LocationsSettings>(DefaultLocationsSettingsPath);
  if (auto& play = LevelServices::Current().PlayMainAudio) play(_levelMusic, _musicSettings.Volume, _musicSettings.Loop);
}

void LevelsManager::CreateLevel() {
  LocationsSettings* settings = _locationsSettings.Get();
  LocationInfo* location = settings ? settings->CurrentLocation() : nullptr;
  if (!location) {
    eng::Log::Error("LevelsManager: there is no level to create");
    return;
  }
  int index = ListUtills::ClampIndexByRemainder(location->LocationLevels, LevelStatistics::CurrentLocationLevelIndex());
  CreateLevel(&location->LocationLevels[static_cast<size_t>(index)], location);
}

void LevelsManager::DisposeCurrentLevel() {
  if (LevelBase* level = _currentLevel.Get()) {
    level->OnLevelFinished.Remove(_levelFinishedSubscription);
    level->Dispose();
    // Switched off at once so nothing of it runs while its destruction waits for the frame end.
    level->GetNode().SetActive(false);
    GetScene().Destroy(&level->GetNode());
  }
  _levelFinishedSubscription = {};
  if (_currentLevelInfo) _currentLevelInfo->Dispose();
  _currentLevelInfo = nullptr;
  _currentLevel.Reset();
}

void LevelsManager::CreateLevel(LevelInfo* level, LocationInfo* location) {
  DelayManager::Instance().StopExecuter(_standInNextLevelCall);
  DisposeCurrentLevel();
  LocationsSettings* settings = _locationsSettings.Get();
  if (!level || !location || !settings) {
    eng::Log::Error("LevelsManager: CreateLevel needs a level, its location and the locations settings");
    return;
  }
  if (LevelStatistics::CurrentLocationLevelIndex() >= static_cast<int32_t>(location->LocationLevels.size())) {
    LevelStatistics::SetCurrentLocationLevelIndex(0);
    LevelStatistics::SetCurrentLocationIndex(LevelStatistics::CurrentLocationIndex() + 1);
    location = settings->CurrentLocation();
    if (!location) return;  // logged by CurrentLocation
  }
  LightScene(*location);

  _currentLevelInfo = level;
  eng::Template* source = level->LevelTemplate();
  if (!source) {
    eng::Log::Error("LevelsManager: level '" + level->LevelTemplateAsset + "' has no template");
    return;
  }
  eng::Node* root = eng::Clone(*source, nullptr);
  LevelBase* created = root ? root->GetComponent<LevelBase>() : nullptr;
  if (!created) {
    eng::Log::Error("LevelsManager: level template '" + level->LevelTemplateAsset + "' has no LevelBase on its root");
    if (root) GetScene().Destroy(root);
    return;
  }
  _currentLevel = created;
  created->Initialize();
  _levelFinishedSubscription = created->OnLevelFinished.Add(
      [this](bool isWin, std::string finishType) { OnLevelFinished(isWin, finishType); });

  int32_t levelsCount = std::max(1, settings->LevelsCount());
  _currentLevelAnalytics = {};
  _currentLevelAnalytics.LevelNumber = settings->LevelNumber(location, level);
  _currentLevelAnalytics.LevelName = Lower(level->TemplateName());
  _currentLevelAnalytics.LevelCount = LevelStatistics::StartedLevelsCount() + 1;
  _currentLevelAnalytics.LevelLoop =
      static_cast<int32_t>(std::floor(static_cast<double>(LevelStatistics::CompletedLevelsCount()) / levelsCount)) + 1;

  GameStateManager::Instance().SetGameState(GameState::Menu);
}

void LevelsManager::LightScene(const LocationInfo& location) {
  eng::RenderSettings& render = eng::RenderWorld::Of(GetScene()).Settings();
  if (!_skyMaterial) _skyMaterial = eng::Material::Make(glm::vec4(1.0f), eng::Shading::GradientSky, "LocationSky");
  const SkyboxInfo& sky = location.SkyboxMaterial;
  _skyMaterial->SetSky({sky.Top.ToVec4(), sky.Horizon.ToVec4(), sky.Bottom.ToVec4(), sky.Sharpness});
  render.sky = _skyMaterial;
  const eng::Color& ambient = location.EnvironmentColor;
  render.ambient = glm::vec3(ambient.r, ambient.g, ambient.b);
  const FogConfiguration& fog = location.Fog;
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
  LevelStatistics::SetStartedLevelsCount(LevelStatistics::StartedLevelsCount() + 1);
  if (auto& show = LevelServices::Current().ShowGameScreen) show(true);
  level->StartMatch();
  Send("level_start", LevelParams());
}

void LevelsManager::SaveLevel() {
  if (LevelBase* level = _currentLevel.Get()) level->SaveCheckpointData();
}

void LevelsManager::Revive() {
  if (LevelBase* level = _currentLevel.Get()) level->ApplyCheckpointData();
}

void LevelsManager::SetReviveTimeScale(std::function<void()> callback) { ApplyTimeInfo(_reviveTimeInfo, std::move(callback)); }

void LevelsManager::ApplyTimeInfo(const TimeInfo& info, std::function<void()> callback) {
  TimeManager::Instance().SetTimeScale(info.ChangeInfo);
  // Not cancelled by a later time info: each follow-up (a screen) must still come.
  _timeInfoCall = DelayManager::Instance().ExecuteInTimeUnscaled(info.Delay, [callback = std::move(callback)] {
    if (callback) callback();
    TimeManager::Instance().SetDefaultImmediate();
  });
}

void LevelsManager::OnLevelFinished(bool isWin, const std::string& finishType) {
  LevelBase* level = _currentLevel.Get();
  LevelStatistics::SetBattlesCount(LevelStatistics::BattlesCount() + 1);
  LevelServices& services = LevelServices::Current();
  if (services.HideGameScreen) services.HideGameScreen();

  eng::Ref<LevelsManager> self(this);
  if (isWin) {
    LevelStatistics::SetCompletedLevelsCount(LevelStatistics::CompletedLevelsCount() + 1);
    LevelStatistics::SetCurrentLocationLevelIndex(LevelStatistics::CurrentLocationLevelIndex() + 1);
    ApplyTimeInfo(_winTimeInfo, [self] {
      if (auto& show = LevelServices::Current().ShowWinScreen)
        show();
      else if (LevelsManager* manager = self.Get())
        manager->ShowStandInResult(true);
    });
  } else {
    auto showLose = [self] {
      if (auto& show = LevelServices::Current().ShowLoseScreen)
        show();
      else if (LevelsManager* manager = self.Get())
        manager->ShowStandInResult(false);
    };
    if (level && level->HasRevive())
      showLose();  // the revive offer was declined: no second slow motion
    else
      ApplyTimeInfo(_loseTimeInfo, showLose);
  }

  float playTime = level ? level->PlayTime() : 0.0f;
  std::vector<AnalyticsParam> params = LevelParams();
  params.push_back({"progress", int32_t{100}});
  params.push_back({"time", playTime});
  params.push_back({"result", std::string(isWin ? "win" : "lose")});
  params.push_back({"finish_type", finishType});
  Send("level_finish", params);

  LevelResultInfo result;
  result.LevelNumber = _currentLevelAnalytics.LevelNumber;
  result.LevelName = CurrentLevelName();
  result.IsWin = isWin;
  result.FinishType = finishType;
  result.PlayTime = playTime;
  result.FinishedCharacters = level ? level->FinishedCharactersCount() : 0;
  _finishedResults.push_back(result);
  while (_finishedResults.size() > 64) _finishedResults.pop_front();  // nobody reading: keep it small
  OnLevelResult.Raise(result);
}

void LevelsManager::ShowStandInResult(bool isWin) {
  eng::Log::Info("Level " + std::to_string(_currentLevelAnalytics.LevelNumber) + (isWin ? " won" : " lost") +
                 "; the next level follows");
  DelayManager& delays = DelayManager::Instance();
  delays.StopExecuter(_standInNextLevelCall);
  eng::Ref<LevelsManager> self(this);
  _standInNextLevelCall = delays.ExecuteInTimeUnscaled(StandInResultSeconds, [self] {
    if (LevelsManager* manager = self.Get()) manager->CreateLevel();
  });
}

std::vector<AnalyticsParam> LevelsManager::LevelParams() const {
  const CurrentLevelAnalyticsInfo& info = _currentLevelAnalytics;
  return {{"level_number", info.LevelNumber}, {"level_name", info.LevelName},
          {"level_count", info.LevelCount},   {"level_diff", info.LevelDiff},
          {"level_loop", info.LevelLoop},     {"level_random", info.LevelRandom},
          {"level_type", info.LevelType},     {"game_mode", info.LevelGameMode}};
}

void LevelsManager::Send(const std::string& name, const std::vector<AnalyticsParam>& params) {
  LevelServices& services = LevelServices::Current();
  if (services.SendEvent)
    services.SendEvent(name, params);
  else
    eng::Log::Info("Analytics event " + name + " " + AnalyticsParamsJson(params));
  if (services.ForceSendAllEvents) services.ForceSendAllEvents();
}

std::deque<LevelResultInfo> LevelsManager::TakeFinishedResults() {
  std::deque<LevelResultInfo> taken;
  taken.swap(_finishedResults);
  return taken;
}

bool LevelsManager::IsWaitingForStart() const {
  auto* states = GameStateManager::TryGetInstance();
  return _currentLevel && states && states->GetGameState() == GameState::Menu;
}

void LevelsManager::OnFrame() {
  if (!LevelServices::Current().MenuStartsOnPress) return;
  if (!IsWaitingForStart()) return;
  if (eng::Input::Of(GetScene()).PointerDown()) StartLevel();
}

void LevelsManager::OnDestroyed() {
  if (auto* delays = DelayManager::TryGetInstance()) {
    delays->StopExecuter(_standInNextLevelCall);
  }
}

ENG_COMPONENT(LevelsManager);

}  // namespace game
