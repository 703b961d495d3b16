#pragma once
// LevelsManager: owns the one level in the scene. It picks the current level from the
// locations and the player's saved indices, clones the level's template, lights the scene for
// the level's location, sets the Menu and Game states, starts the match, and reacts to the
// level's end: counters, end-of-level slow motion, the win or lose screen, analytics. A win
// moves the saved level index on; the next creation moves to the next location, and past the
// last regular location the levels wrap to the first regular one.
// The menu's start button starts the level; the win and lose screens build the next one
// behind the transition (CreateLevelBehindTransition).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/DelayManager.h"
#include "game/core/SingletonComponent.h"
#include "game/core/TimeChangeInfo.h"
#include "game/levels/CurrentLevelAnalyticsInfo.h"
#include "game/services/AnalyticsTypes.h"
#include "game/services/SoundManager.h"

namespace eng {
class Material;
class Node;
}  // namespace eng

namespace game {

class LevelBase;
class LevelInfo;
class LocationsSettings;
struct LocationInfo;

// A slow-motion step: the time scale change, and after how many real seconds the follow-up
// runs (at the slow scale; normal time resumes right after it). The values come from the
// level manager's template; the default is no slow motion and an immediate follow-up.
struct TimeInfo {
  float Delay = 0.0f;                     // real seconds, usually 0.5 to 1
  TimeChangeInfo ChangeInfo{1.0f, 0.0f};  // usually 0.1 to 0.2 over 0.2 to 0.3 s

  void Describe(eng::Fields& f) {
    f("Delay", Delay);
    f("ChangeInfo", ChangeInfo);
  }
};

enum class GameInfoType : int32_t { None = 0, FailureOpenCardDoor = 1 };

// One finished level as the autopilot and the tools read it.
struct LevelResultInfo {
  int32_t LevelNumber = 0;
  std::string LevelName;
  bool IsWin = false;
  std::string FinishType;
  float PlayTime = 0.0f;  // whole seconds since the match start
  int32_t FinishedCharacters = 0;
};

class LevelsManager : public SingletonComponent<LevelsManager> {
 public:
  static constexpr const char* DefaultLocationsSettingsPath = "Settings/LocationsSettings";

  eng::Event<GameInfoType> OnGameInfo;
  // After every reported end of a level, once the counters are updated.
  eng::Event<const LevelResultInfo&> OnLevelResult;

  LevelsManager();
  ~LevelsManager() override;

  LevelBase* CurrentLevel() const { return _currentLevel.Get(); }
  bool IsDebug() const { return _isDebug; }
  LocationsSettings* GetLocationsSettings() const;
  CurrentLevelAnalyticsInfo CurrentLevelAnalytics() const { return _currentLevelAnalytics; }
  // The current level's template name ("Level_3"); empty without a level.
  std::string CurrentLevelName() const;

  void Initialize() override;
  // Builds the current level of the current location.
  void CreateLevel();
  // Builds a given level of a given location (the level chooser of the tuning menu).
  void CreateLevel(LevelInfo* level, LocationInfo* location);
  // Builds a level from outside the locations (a bonus level): played as any other, but
  // its end goes to `onEnd` instead of the win or lose screen, and the main progress, the
  // level counters and the level analytics are left to the caller.
  using SideLevelEnd = std::function<void(bool isWin, const std::string& finishType)>;
  bool CreateSideLevel(LevelInfo* level, LocationInfo* location, SideLevelEnd onEnd);
  bool IsSideLevel() const { return bool(_sideLevelEnd); }
  // Covers the screen with the transition, builds the current level behind it, uncovers.
  void CreateLevelBehindTransition();
  void StartLevel();
  // Stores a checkpoint of the current level (checkpoint triggers).
  void SaveLevel();
  // Restores the current level's last checkpoint.
  void Revive();
  void SetReviveTimeScale(std::function<void()> callback);
  void InvokeGameInfo(GameInfoType type) { OnGameInfo.Raise(type); }

  // Results reported since the last call, oldest first.
  std::deque<LevelResultInfo> TakeFinishedResults();
  // The level is built and shown in the menu, waiting for the start.
  bool IsWaitingForStart() const;
  // The current level has reported its end (its result is showing).
  bool IsCurrentLevelFinished() const { return _currentLevelReported; }
  // Why no level can be played (no locations settings, no level that builds); empty while
  // one can. A level whose template cannot be built is skipped for the next one that can.
  const std::string& UnplayableReason() const { return _unplayableReason; }

  // --- content, for managers built in code ---
  void SetLocationsSettings(LocationsSettings* settings);
  void SetTimeInfos(const TimeInfo& win, const TimeInfo& lose, const TimeInfo& revive);
  void SetDebug(bool isDebug) { _isDebug = isDebug; }
  const TimeInfo& WinTimeInfo() const { return _winTimeInfo; }
  const TimeInfo& LoseTimeInfo() const { return _loseTimeInfo; }
  const TimeInfo& ReviveTimeInfo() const { return _reviveTimeInfo; }
  const std::string& LevelMusic() const { return _levelMusic; }
  const PlaybackSettings& MusicSettings() const { return _musicSettings; }

  void Describe(eng::Fields& f) override;


 private:
  void DisposeCurrentLevel();
  void LightScene(const LocationInfo& location);
  void OnLevelFinished(bool isWin, const std::string& finishType);
  void ApplyTimeInfo(const TimeInfo& info, std::function<void()> callback);
  AnalyticsDictionary LevelParams() const;
  void Send(std::string_view name, const AnalyticsDictionary& params);
  // The level's built root, or null (logged) when its template is missing or broken.
  eng::Node* BuildLevel(LevelInfo& level);
  // Moves the saved progress past a level that cannot be built and builds the next one.
  void SkipBrokenLevel(LevelInfo& broken);
  void SetUnplayable(const std::string& why);

  eng::Ref<LocationsSettings> _locationsSettings;
  // Set in the template (Prefabs/LevelsManager.prefab).
  TimeInfo _winTimeInfo;     // slow motion after a win
  TimeInfo _loseTimeInfo;    // after a loss without checkpoint
  TimeInfo _reviveTimeInfo;  // before the revive offer
  bool _isDebug = false;
  std::string _levelMusic;   // track name in the sound settings; empty: no music
  PlaybackSettings _musicSettings = PlaybackSettings::DefaultLoop();

  eng::Ref<LevelBase> _currentLevel;
  LevelInfo* _currentLevelInfo = nullptr;  // an entry of the locations settings
  CurrentLevelAnalyticsInfo _currentLevelAnalytics;

  std::shared_ptr<eng::Material> _skyMaterial;
  eng::Subscription _levelFinishedSubscription;
  DelayHandle _timeInfoCall;
  std::deque<LevelResultInfo> _finishedResults;
  int32_t _brokenInARow = 0;  // levels skipped since the last one that built
  std::pair<int32_t, int32_t> _progressBeforeSkips;  // location and level index before them
  std::string _unplayableReason;
  bool _currentLevelReported = false;  // the current level has reported its end
  SideLevelEnd _sideLevelEnd;          // set while a side level is the current one
  SideLevelEnd _pendingSideLevelEnd;   // handed over by CreateSideLevel
};

}  // namespace game
