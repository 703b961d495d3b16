#pragma once
// LevelBase: the root component of every level template, one alive at a time (the level
// manager's CurrentLevel). It owns what the level holds: its characters and their team lists,
// the crowd, the camera controller, the key cards placed and picked up, the match clock, the
// count of characters that reached the finish and the finish type. It turns the crowd's
// wipe-out into a win, a loss or a revive offer, and stores and restores a checkpoint in
// memory.
//
// Characters live under the level's node and are never destroyed during play (a killed one
// stays as a ragdoll, a finished one is switched off), so the lists hold plain pointers that
// are valid for the level's life. The level manager calls Initialize right after cloning the
// template and Dispose before destroying it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"
#include "game/characters/CharacterTeamsSource.h"
#include "game/core/DelayManager.h"
#include "game/core/Pair.h"
#include "game/characters/CheckpointData.h"
#include "game/levels/KeyCardType.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

namespace game {

class AlarmController;
class CameraController;
class CharacterBase;
class CrowdController;
class LockController;

class LevelBase : public eng::Component, public ICharacterTeamsSource {
 public:
  using CardCount = Pair<int, int>;  // Item1: cards picked up; Item2: cards of the colour placed

  eng::Event<KeyCardType, CardCount> OnKeyCardsCountChanged;
  eng::Event<KeyCardType> OnKeyCardNotFound;
  eng::Event<bool, std::string> OnLevelFinished;  // (isWin, finishType)
  eng::Event<> OnLevelDisposed;

  LevelBase();
  ~LevelBase() override;

  virtual void Initialize();
  virtual void Dispose();
  void StartMatch();

  // --- what the level holds ---
  std::map<CharacterTeam, std::vector<CharacterBase*>>& Teams() { return _teams; }
  // Automatic combat searches these (through CharacterTeamsLink while the level is initialised).
  const std::vector<CharacterBase*>& TeamOf(CharacterTeam team) override { return _teams[team]; }
  // Others append and remove (the alarm's guards); keep team subscriptions with AddCharacter.
  std::vector<CharacterBase*>& Characters() { return _characters; }
  std::vector<CharacterBase*> GetCharacters(const std::function<bool(CharacterBase&)>& predicate) const;
  CrowdController* GetCrowdController() const { return _crowdController.Get(); }
  CameraController* GetCameraController() const { return _cameraController.Get(); }
  AlarmController* GetAlarmController() const { return _alarmController.Get(); }
  void SetAlarmController(AlarmController* alarm);
  // Runs the level's lock mini-games; levels without lock doors have none.
  LockController* GetLockController() const { return _lockController.Get(); }
  void SetLockController(LockController* locks);
  // Parent of objects spawned during play; the level's own node when none is set.
  eng::Node* SpawnObjectsRoot() const;
  // The crowd's main point, which the camera follows and the crowd steers; nullptr without a crowd.
  eng::Node* CrowdMainPoint() const;

  int32_t FinishedCharactersCount() const { return _finishedCharactersCount; }
  void SetFinishedCharactersCount(int32_t count) { _finishedCharactersCount = count; }
  const std::string& FinishType() const { return _finishType; }
  void SetFinishType(std::string type) { _finishType = std::move(type); }
  // Whole seconds of real time since the match started, halves to the even neighbour.
  float PlayTime() const;
  bool IsMatchStarted() const { return _matchStarted; }

  // --- key cards ---
  const std::map<KeyCardType, CardCount>& PickedKeyCards() const { return _pickedKeyCards; }
  void PickCard(KeyCardType type);
  // True when at least `count` cards of the colour were picked up; cards are not used up.
  bool HasCard(KeyCardType cardType, int count, bool shouldReportFailure);

  // --- camera and crowd ---
  void SetCameraFollowCrowd(const std::string& cameraType);
  void SetActiveCrowd(bool isActive);

  // --- checkpoints ---
  bool HasRevive() const { return bool(_lastCheckpointData); }
  const LevelCheckpointData* LastCheckpointData() const { return _lastCheckpointData.get(); }
  void SaveCheckpointData();
  void ApplyCheckpointData();

  // Reports the end: OnLevelFinished(isWin, finish type), the type being FinishType when set.
  void FinishLevel(bool isWin);

  // A character created during play that the level should own (subscribed, initialised).
  void AddCharacter(CharacterBase& character);

  // --- content, for levels built in code ---
  void SetContent(CrowdController* crowd, CameraController* camera, eng::Node* spawnObjectsRoot = nullptr);
  void SetCharacterTemplates(eng::Template* normal, eng::Template* big);

  void Describe(eng::Fields& f) override;

 private:
  void OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& character);
  void Subscribe(CharacterBase& character);
  void OnCrowdEmpty();
  void OfferRevive();
  CharacterBase* RestoreCharacter(const CharacterCheckpointData& record);
  // Doors, key cards and their counts beside the characters' records.
  void SaveObjectsCheckpoint();
  void ApplyObjectsCheckpoint();

  eng::Ref<CrowdController> _crowdController;
  eng::Ref<CameraController> _cameraController;
  eng::Ref<AlarmController> _alarmController;  // optional: levels without cameras have none
  eng::Ref<LockController> _lockController;    // optional: levels without lock doors have none
  eng::Ref<eng::Template> _customCharacterTemplate;     // restores normal characters at a revive
  eng::Ref<eng::Template> _customBigCharacterTemplate;  // restores big characters at a revive
  eng::Ref<eng::Node> _spawnObjectsRoot;

  double _levelStartTime = 0.0;  // real-time clock at the match start, seconds
  bool _matchStarted = false;
  std::map<KeyCardType, CardCount> _pickedKeyCards;
  std::vector<CharacterBase*> _characters;
  std::vector<IKeyCardPlacement*> _keyCardTriggers;
  std::map<CharacterTeam, std::vector<CharacterBase*>> _teams;
  std::unique_ptr<LevelCheckpointData> _lastCheckpointData;
  std::map<KeyCardType, CardCount> _checkpointKeyCards;  // the card counts at the checkpoint
  std::vector<std::function<void()>> _checkpointObjectRestores;  // from ILevelObjectCheckpoint, in tree order
  int32_t _finishedCharactersCount = 0;
  std::string _finishType;

  std::map<CharacterBase*, eng::Subscription> _teamSubscriptions;
  eng::Subscription _crowdEmptySubscription;
  eng::Subscription _cameraOffsetSubscription;
  DelayHandle _cameraOffsetCall;
  DelayHandle _reviveScreenCall;
  bool _initialized = false;
};

}  // namespace game
