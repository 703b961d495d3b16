/*
 * Carries a level from setup through play to its end or a revive. Initialize gathers the
 * characters and key card triggers from the node tree and must run before StartMatch, which
 * tallies those triggers and starts the clock. Team changes arrive as events and keep the team
 * lists current. When the crowd reports itself empty, the finished count and the presence of a
 * checkpoint decide between reporting the end and offering a revive. Work that runs later holds a
 * weak reference to the level or a handle that Dispose cancels.
 */
#include "game/levels/LevelBase.h"

#include <cmath>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/characters/CharacterBase.h"
#include "game/crowd/CrowdController.h"
#include "game/crowd/CrowdMoveController.h"
#include "game/crowd/MobileInputHandler.h"
#include "game/hazards/AlarmController.h"
#include "game/levels/LevelObjectCheckpoint.h"
#include "game/levels/LevelOpeningShot.h"
#include "game/levels/LevelsManager.h"
#include "game/locks/LockController.h"
#include "game/services/AnalyticsKeys.h"
#include "game/ui/GameScreens.h"
#include "game/ui/ScreensManager.h"

namespace game {

// Indexing the map creates an empty list for each team, so a walk over Teams() meets these three
// keys even before a character has joined one.
LevelBase::LevelBase() {
  _teams[CharacterTeam::Enemy];
  _teams[CharacterTeam::Player];
  _teams[CharacterTeam::None];
}

LevelBase::~LevelBase() = default;

void LevelBase::Describe(eng::Fields& f) {
  f("_crowdController", _crowdController);
  f("_cameraController", _cameraController);
  f("_alarmController", _alarmController);
  f("_lockController", _lockController);
  f("_customCharacterTemplate", _customCharacterTemplate);
  f("_customBigCharacterTemplate", _customBigCharacterTemplate);
  f("_spawnObjectsRoot", _spawnObjectsRoot);
}

void LevelBase::SetContent(CrowdController* crowd, CameraController* camera, eng::Node* spawnObjectsRoot) {
  _crowdController = crowd;
  _cameraController = camera;
  _spawnObjectsRoot = spawnObjectsRoot;
}

void LevelBase::SetAlarmController(AlarmController* alarm) { _alarmController = alarm; }
void LevelBase::SetLockController(LockController* locks) { _lockController = locks; }

void LevelBase::SetCharacterTemplates(eng::Template* normal, eng::Template* big) {
  _customCharacterTemplate = normal;
  _customBigCharacterTemplate = big;
}

eng::Node* LevelBase::SpawnObjectsRoot() const {
  if (eng::Node* root = _spawnObjectsRoot.Get()) return root;
  return &GetNode();
}

eng::Node* LevelBase::CrowdMainPoint() const {
  if (CrowdController* crowd = _crowdController.Get())
    if (auto* mainPoint = crowd->GetCrowdMoveController()) return &mainPoint->GetNode();
  return nullptr;
}

// Subscriptions are keyed by character so that Dispose can drop one just before it disposes that
// character.
void LevelBase::Subscribe(CharacterBase& character) {
  _teamSubscriptions[&character] = character.OnCharacterTeamChanged.Add(
      [this](CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& changed) {
        OnCharacterTeamChanged(oldTeam, newTeam, changed);
      });
}

// Subscribed before Initialize, so a team change raised while the character initialises already
// reaches the team lists.
void LevelBase::AddCharacter(CharacterBase& character) {
  _characters.push_back(&character);
  Subscribe(character);
  character.Initialize();
}

void LevelBase::Initialize() {
  // Before the characters start: their combat searches these lists from its first frame.
  CharacterTeamsLink::SetCurrent(this);
  // The list is rebuilt from the node tree, so characters placed by the template must already sit
  // under the level's node. Ones created later come in through AddCharacter.
  _characters.clear();
  GetNode().GetComponentsInChildren(_characters);
  for (CharacterBase* character : _characters) {
    Subscribe(*character);
    character->Initialize();
  }
  if (CrowdController* crowd = _crowdController.Get()) {
    // Before the crowd starts, so its first pull-back reaches the camera too.
    _cameraOffsetSubscription = crowd->OnCameraOffsetChanged.Add([this](float distance) {
      if (CameraController* camera = _cameraController.Get()) camera->SetAdditionalPositionOffset(distance);
    });
    // The crowd receives the list only after the loop above has subscribed and initialised its
    // characters.
    crowd->SetStartCharacters(_characters);
    crowd->Initialize();
  }
  _keyCardTriggers.clear();
  GetNode().GetComponentsInChildren(_keyCardTriggers);
  _finishedCharactersCount = 0;
  if (CrowdController* crowd = _crowdController.Get())
    _crowdEmptySubscription = crowd->OnCrowdEmpty.Add([this] { OnCrowdEmpty(); });
  // Only logged: setup goes on without a crowd, which is why each use of the crowd in this class
  // tests for null first.
  if (!_crowdController.WasSet()) eng::Log::Error("Level '" + GetNode().Name() + "' has no crowd controller");
  // The opening shot first, so the switch to the menu pose glides from it.
  CameraController* camera = _cameraController.Get();
  const LevelOpeningShot* opening = GetNode().GetComponent<LevelOpeningShot>();
  if (camera && opening) {
    CrowdController* crowd = _crowdController.Get();
    opening->Place(*camera, crowd ? crowd->MainPointPosition() : GetNode().Position());
  }
  SetCameraFollowCrowd("MenuCamera");
  if (AlarmController* alarm = _alarmController.Get()) alarm->Initialize();
  _initialized = true;
}

void LevelBase::Dispose() {
  // Raised first, while the characters, the crowd and the team lists are still in place for the
  // listeners.
  OnLevelDisposed.Raise();
  for (CharacterBase* character : _characters) {
    // Dropped before the character is disposed, so a team change during its teardown no longer
    // edits the lists.
    _teamSubscriptions.erase(character);
    character->Dispose();
  }
  // Others may remove characters from the list through Characters(); the loop above misses those,
  // and their subscriptions go here.
  _teamSubscriptions.clear();
  CharacterTeamsLink::Clear(this);
  if (CrowdController* crowd = _crowdController.Get()) crowd->Dispose();
  _crowdEmptySubscription.Reset();
  _cameraOffsetSubscription.Reset();
  // Both calls may still be pending. The second would otherwise bring up the game screen after the
  // level is gone.
  _cameraOffsetCall.Cancel();
  _reviveScreenCall.Cancel();
  _initialized = false;
}

void LevelBase::StartMatch() {
  SetCameraFollowCrowd("FollowCrowdCamera");
  _levelStartTime = GetScene().GetClock().realTime;
  _matchStarted = true;
  // Each trigger adds one to the placed count of its colour. With two red triggers the first
  // creates (0, 1) and the second makes it (0, 2), and listeners are told after each. The counts
  // add up, so a second call would count the same triggers again.
  for (IKeyCardPlacement* trigger : _keyCardTriggers) {
    KeyCardType type = trigger->CardType();
    auto it = _pickedKeyCards.find(type);
    if (it != _pickedKeyCards.end())
      it->second.Item2 += 1;
    else
      it = _pickedKeyCards.emplace(type, CardCount(0, 1)).first;
    OnKeyCardsCountChanged.Raise(type, it->second);
  }
}

// Zero before the match starts. Afterwards 12.5 seconds gives 12 and 13.5 gives 14.
float LevelBase::PlayTime() const {
  if (!_matchStarted) return 0.0f;
  double elapsed = GetScene().GetClock().realTime - _levelStartTime;
  return static_cast<float>(std::nearbyint(elapsed));  // the default rounding: halves to even
}

std::vector<CharacterBase*> LevelBase::GetCharacters(const std::function<bool(CharacterBase&)>& predicate) const {
  std::vector<CharacterBase*> found;
  for (CharacterBase* character : _characters)
    if (predicate(*character)) found.push_back(character);
  return found;
}

void LevelBase::PickCard(KeyCardType type) {
  CardCount& entry = _pickedKeyCards[type];  // a colour no trigger placed starts at (0, 0)
  entry.Item1 += 1;
  OnKeyCardsCountChanged.Raise(type, entry);
}

// Compares the picked count, not the placed one: with (1, 2) a request for one card passes and a
// request for two fails. A colour without an entry fails whatever the count. Only a failure that
// should be reported raises the event and tells the level manager.
bool LevelBase::HasCard(KeyCardType cardType, int count, bool shouldReportFailure) {
  auto it = _pickedKeyCards.find(cardType);
  if (it != _pickedKeyCards.end() && it->second.Item1 >= count) return true;
  if (shouldReportFailure) {
    OnKeyCardNotFound.Raise(cardType);
    if (auto* manager = LevelsManager::TryGetInstance()) manager->InvokeGameInfo(GameInfoType::FailureOpenCardDoor);
  }
  return false;
}

// Moves the character to the end of its new team's list; erasing keeps the order of those left
// behind. A character not found in the old list is simply appended, which is how one enters the
// lists for the first time.
void LevelBase::OnCharacterTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& character) {
  auto& oldList = _teams[oldTeam];
  for (size_t i = 0; i < oldList.size(); ++i)
    if (oldList[i] == &character) {
      oldList.erase(oldList.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  _teams[newTeam].push_back(&character);
}

void LevelBase::SetCameraFollowCrowd(const std::string& cameraType) {
  CameraController* camera = _cameraController.Get();
  if (!camera) return;
  // Both callbacks below run later, when the level may already be destroyed, so each resolves this
  // weak reference again instead of capturing the pointer.
  eng::Ref<LevelBase> self(this);
  camera->SetNewCameraInfo(cameraType, [self] {
    LevelBase* level = self.Get();
    if (!level) return;
    // The crowd's pull-back applies once the switch has settled, at the end of that frame.
    DelayManager& delays = DelayManager::Instance();
    // Only the latest switch may apply the offset; a call still waiting from an earlier one is
    // dropped.
    level->_cameraOffsetCall.Cancel();
    level->_cameraOffsetCall = delays.ExecuteInEndOnFrame([self] {
      LevelBase* current = self.Get();
      if (!current) return;
      CameraController* cam = current->_cameraController.Get();
      CrowdController* crowd = current->_crowdController.Get();
      if (cam && crowd) cam->SetAdditionalPositionOffset(crowd->CameraAdditionalOffset());
    });
  });
  camera->SetCurrentTarget(CrowdMainPoint());
}

void LevelBase::SetActiveCrowd(bool isActive) {
  // The drag input of the main point; switching it off ends a drag in progress.
  if (CrowdController* crowd = _crowdController.Get())
    if (CrowdMoveController* mainPoint = crowd->GetCrowdMoveController())
      if (MobileInputHandler* input = mainPoint->GetMobileInputHandler()) {
        if (!isActive) input->StopDragging();
        input->SetEnabled(isActive);
      }
}

// Once this has run, HasRevive is true and a wipe-out leads to a revive offer instead of a loss. A
// later save replaces the earlier one.
void LevelBase::SaveCheckpointData() {
  auto data = std::make_unique<LevelCheckpointData>();
  if (CrowdController* crowd = _crowdController.Get()) {
    CrowdPose pose = crowd->CheckpointData();
    auto record = std::make_shared<CheckpointData>();
    record->Position = pose.Position;
    record->Rotation = pose.Rotation;
    data->CrowdControllerData = std::move(record);
  }
  for (CharacterBase* character : _characters) data->CharactersDatas.push_back(character->GetCheckpointData());
  _lastCheckpointData = std::move(data);
  SaveObjectsCheckpoint();
}

void LevelBase::ApplyCheckpointData() {
  if (!_lastCheckpointData) return;
  if (AlarmController* alarm = _alarmController.Get()) alarm->StopAlarm();
  if (CrowdController* crowd = _crowdController.Get())
    if (const CheckpointData* record = _lastCheckpointData->CrowdControllerData.get())
      crowd->ApplyCheckpointData(CrowdPose{record->Position, record->Rotation});
  // Restoring appends to the character list: walk a copy of the records.
  std::vector<std::shared_ptr<CheckpointData>> records = _lastCheckpointData->CharactersDatas;
  for (const auto& data : records) {
    // Records that are null or of another type are skipped.
    auto* record = dynamic_cast<CharacterCheckpointData*>(data.get());
    if (!record) continue;
    CharacterBase* original = record->TargetCharacter.Get();
    // An original that no longer exists counts as dead.
    bool aliveNow = original && original->IsAlive();
    // Only a changed state needs work. A character recorded alive and still alive is left where it
    // is; one recorded alive and dead now gets a new clone.
    if (record->IsAlive == aliveNow) continue;
    // Only neutral characters and the player's own come back; enemies stay as they are.
    if (record->Team != CharacterTeam::None && record->Team != CharacterTeam::Player) continue;
    CharacterBase* restored = RestoreCharacter(*record);
    if (!restored) continue;
    if (CrowdController* crowd = _crowdController.Get())
      crowd->AddCreatedEntity(*restored, record->Team == CharacterTeam::Player);
  }
  ApplyObjectsCheckpoint();
}

void LevelBase::SaveObjectsCheckpoint() {
  _checkpointKeyCards = _pickedKeyCards;
  _checkpointObjectRestores.clear();
  std::vector<ILevelObjectCheckpoint*> objects;
  GetNode().GetComponentsInChildren(objects, true);
  // An object may return an empty function when it has nothing to restore. Those are left out, so
  // the apply step can call each stored one without a test.
  for (ILevelObjectCheckpoint* object : objects)
    if (auto restore = object->SaveCheckpointState()) _checkpointObjectRestores.push_back(std::move(restore));
}

void LevelBase::ApplyObjectsCheckpoint() {
  for (auto& [type, count] : _checkpointKeyCards) {
    CardCount& now = _pickedKeyCards[type];
    // Listeners hear only of colours whose counts differ. With (1, 2) saved and (2, 2) now, the
    // entry returns to (1, 2) and the event is raised.
    if (now.Item1 == count.Item1 && now.Item2 == count.Item2) continue;
    now = count;
    OnKeyCardsCountChanged.Raise(type, now);
  }
  // The functions stay stored after running, so the same checkpoint can be applied again.
  for (auto& restore : _checkpointObjectRestores) restore();
}

CharacterBase* LevelBase::RestoreCharacter(const CharacterCheckpointData& record) {
  eng::Template* source = record.IsBigCharacter ? _customBigCharacterTemplate.Get() : _customCharacterTemplate.Get();
  if (!source) {
    eng::Log::Error("Level '" + GetNode().Name() + "' cannot restore a character: its " +
                    (record.IsBigCharacter ? "_customBigCharacterTemplate" : "_customCharacterTemplate") +
                    " is not set");
    return nullptr;
  }
  // The recorded parent may be gone by now; the clone then goes under the root for spawned
  // objects.
  eng::Node* parent = record.Parent.Get() ? record.Parent.Get() : SpawnObjectsRoot();
  eng::Node* node = eng::Clone(*source, parent, record.Position, record.Rotation);
  CharacterBase* character = node ? node->GetComponentInChildren<CharacterBase>() : nullptr;
  if (!character) {
    eng::Log::Error("Character template '" + source->ResourcePath() + "' has no CharacterBase");
    // Without a character the clone is of no use and would stay behind in the scene.
    if (node) GetScene().Destroy(node);
    return nullptr;
  }
  // The record is applied before AddCharacter, so Initialize runs on a character that already has
  // its saved state.
  character->ApplyCheckpointData(record);
  AddCharacter(*character);
  return character;
}

void LevelBase::FinishLevel(bool isWin) {
  if (OnLevelFinished.Empty()) return;
  namespace Types = AnalyticsKeys::Levels::LevelFinishTypes;
  // A finish type set beforehand takes precedence for a win and a loss alike; the defaults apply
  // only while it is empty.
  std::string type = !_finishType.empty() ? _finishType : std::string(isWin ? Types::Win : Types::DefaultLose);
  OnLevelFinished.Raise(isWin, type);
}

// An empty crowd is not always a defeat, since one member at the finish is enough to win. With
// three finished this reports a win; with none and no checkpoint, a loss; with none and a
// checkpoint, it offers a revive.
void LevelBase::OnCrowdEmpty() {
  if (_finishedCharactersCount > 0 || !_lastCheckpointData) {
    FinishLevel(_finishedCharactersCount > 0);
    return;
  }
  OfferRevive();
}

void LevelBase::OfferRevive() {
  eng::Ref<LevelBase> self(this);
  // Runs when the player answers, long after this method has returned, so it holds the weak
  // reference by value. Declining reports the loss; accepting applies the checkpoint and then
  // brings the game screen back one frame later.
  auto answer = [self](bool revived) {
    LevelBase* level = self.Get();
    if (!level) return;
    if (!revived) {
      level->FinishLevel(false);
      return;
    }
    if (auto* manager = LevelsManager::TryGetInstance())
      if (LevelBase* current = manager->CurrentLevel()) current->ApplyCheckpointData();
    DelayManager& delays = DelayManager::Instance();
    level->_reviveScreenCall.Cancel();
    level->_reviveScreenCall = delays.ExecuteInOneFrame([] { ScreensManager::Instance().ShowScreen<GameScreen>(); });
  };
  auto showRevive = [answer] {
    auto info = std::make_shared<ReviveScreenShowInfo>();
    info->Callback = answer;
    ScreensManager::Instance().ShowScreen<ReviveScreen>(info);
  };
  // The manager gets the screen as a callback to its time scale change; without a manager the
  // screen is shown at once.
  if (auto* manager = LevelsManager::TryGetInstance())
    manager->SetReviveTimeScale(showRevive);
  else
    showRevive();
}

ENG_COMPONENT(LevelBase);

}  // namespace game
