#pragma once
// CrowdController: the player's crowd. It owns the member list (team Player characters, in
// joining order), the recruit zone ring around the main point and its size, the heading
// arrow, the camera pull-back per member, and the events the level and the counter listen
// to. Members are added by the recruit zone (and by a revive), removed when they die,
// finish, or stray out through an unrecruit zone; the last member can only die or finish.
// When the crowd becomes empty the main point is switched off and OnCrowdEmpty goes to the
// level, which finishes the match or offers a revive.
//
// A scene component of the level; the level initializes it after its characters. It is the
// crowd the members' movers follow (ICrowdFollowSource). Must not know: the trigger zones,
// the screens.
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterSelectionInfo.h"
#include "game/characters/CharacterTeam.h"
#include "game/characters/CrowdFollowSource.h"
#include "game/core/EffectsManager.h"
#include "game/crowd/CrowdMoveController.h"

namespace game {

class CharacterBase;
class CustomCharacter;

// A look offered to characters that become free or join (characters keep their own).
struct MeshInfo {
  eng::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
  eng::Ref<eng::MaterialAsset> Material;  // optional
  void Describe(eng::Fields& f) {
    f("Color", Color);
    f("Material", Material);
  }
};

class CrowdController : public eng::Component, public ICrowdFollowSource, public ICheckpointable {
 public:
  // The new member count, after every join and removal.
  eng::Event<int32_t> OnCrowdCapacityChanged;
  // Ratio of the zone's visual scale to the recruit size.
  static constexpr float CorrectionCoefficient = 0.8f;
  // The last member left.
  eng::Event<> OnCrowdEmpty;
  // The camera's pull-back for the members counted at each change (CameraAdditionalOffset);
  // the crowd's level applies it to its camera.
  eng::Event<float> OnCameraOffsetChanged;

  virtual void Initialize();
  virtual void Dispose() {}

  // The loaded level's crowd: the one its members follow (a crowd registers itself when it
  // is created and initialised); nullptr when none is alive.
  static CrowdController* Current();

  // Joins a character (a CustomCharacter; others are refused with an error). A member is
  // left as it is.
  void AddEntity(CharacterBase& entity, bool shouldPlayEffect);
  // A character made at a revive: joins without effect when shouldAddInTeam.
  void AddCreatedEntity(CharacterBase& entity, bool shouldAddInTeam);
  // isLost: the member strayed out (refused for the last member); otherwise it died or
  // finished. A character that is not a member is left alone.
  void RemoveEntity(CharacterBase& entity, bool isLost);
  bool HasEntity(const CharacterBase& entity) const;
  // The join effect and one of the pick-up sounds.
  void PlayRecruitEffect(CharacterBase& entity);

  virtual CrowdPose CheckpointData() const;
  // Switches the main point back on and puts it at the pose.
  virtual void ApplyCheckpointData(const CrowdPose& pose);
  // ICheckpointable: the main point's record.
  std::shared_ptr<game::CheckpointData> GetCheckpointData() override;
  void ApplyCheckpointData(const game::CheckpointData& data) override;

  const std::vector<eng::Ref<CustomCharacter>>& CurrentTeam() const { return _currentTeam; }
  int32_t MembersCount() const { return static_cast<int32_t>(_currentTeam.size()); }
  // The main point (the leader the player steers).
  game::CrowdMoveController* CrowdMoveController() const { return _mainPoint.Get(); }
  game::CrowdMoveController* GetCrowdMoveController() const { return _mainPoint.Get(); }
  // Switches the main point's touch input on or off (the level takes control away while a
  // lock mini-game runs); switching it off ends a drag in progress.
  void SetInputActive(bool isActive);
  float CameraAdditionalOffset() const;
  float RecruitSize() const { return _recruitSize; }
  // The zone's local scale for the current recruit size.
  glm::vec3 ZoneScale() const;

  // The level's characters, handed over by the level right before Initialize; the crowd
  // starts with those of team Player. Without them (tools, tests) the crowd takes the
  // characters of the tree it sits in, in the order a level would list them.
  void SetStartCharacters(std::vector<CharacterBase*> characters) { _startCharacters = std::move(characters); }

  // Settings (content; setters for crowds built in code).
  void SetMainPoint(game::CrowdMoveController* mainPoint);
  void SetZone(eng::Node* zone);
  void SetArrow(eng::Node* arrow);
  void SetRecruitTeam(CharacterTeam team) { _recruitTeam = team; }
  void SetStartDistanceToRecruite(float size) { _startDistanceToRecruite = size; }
  void SetRecruitPop(float scale, float seconds) {
    _recruitPopScale = scale;
    _recruitPopTime = seconds;
  }
  void SetIncreasingRecruitRadius(float factor) { _increasingRecruitRadius = factor; }
  void SetMaxArrowSize(float size) { _maxArrowSize = size; }
  void SetCameraOffsetPerOneCharacter(float distance) { _cameraOffsetPerOneCharacter = distance; }
  void SetCoefficientZoneCharacters(float ratio) { _coefficientZoneCharacters = ratio; }
  void SetSelectionInfos(CharacterSelectionInfo add, CharacterSelectionInfo remove) {
    _addCharacterSelectionInfo = add;
    _removeCharacterSelectionInfo = remove;
  }

  // ICrowdFollowSource: what the members' movers read.
  glm::vec3 MainPointVelocity() const override;
  float MainPointSpeed() const override;
  glm::vec3 MainPointPosition() const override;
  float RadiusZoneCharacters() const override { return _recruitSize * _coefficientZoneCharacters; }
  float VerticalAxis() const override;
  eng::Event<>& OnDraggingEnd() override;

  void Describe(eng::Fields& f) override;
  void OnCreated() override;

 private:
  void ResizeZone(bool isIncrease);
  void ApplyZoneAndArrow(bool arrowScale);
  void OnMemberGone(CharacterBase& character) { RemoveEntity(character, false); }
  void ForgetMemberSubscriptions(const CharacterBase& member);
  void OnMemberKilled(CharacterBase& character);
  void PlaySelectionEffect(CustomCharacter& character, const CharacterSelectionInfo& info);
  void PopFigure(CharacterBase& entity);

  std::optional<std::vector<CharacterBase*>> _startCharacters;  // the level's; used once, by Initialize
  CharacterTeam _recruitTeam = CharacterTeam::Player;
  eng::Ref<game::CrowdMoveController> _mainPoint;
  float _startDistanceToRecruite = 10.0f;  // recruit size at the start of a level
  float _increasingRecruitRadius = 1.0f;   // step per join or leave, times the start size
  MeshInfo _freeMeshInfo;
  MeshInfo _recruitedMeshInfo;
  eng::Ref<eng::Node> _zone;   // the recruit zone's object under the main point
  eng::Ref<eng::Node> _arrow;  // the heading arrow under the main point
  float _maxArrowSize = 4.0f;  // the arrow stops growing at this zone scale
  CharacterSelectionInfo _addCharacterSelectionInfo;
  CharacterSelectionInfo _removeCharacterSelectionInfo;
  float _cameraOffsetPerOneCharacter = 1.0f;  // camera distance per member
  float _coefficientZoneCharacters = 0.0f;    // keep-together radius per recruit size, usually 0.3
  EffectSpawnInfo _recruitEffect;  // burst on a figure that joins; none: no burst
  float _recruitPopScale = 0.0f;   // how much a joining figure swells before it settles; 0: no pop
  float _recruitPopTime = 0.3f;    // seconds

  std::vector<eng::Ref<CustomCharacter>> _currentTeam;  // members, in joining order
  // Each member's killed and finished subscriptions, ended when it leaves. A flat list, so
  // members joining and leaving reuse its storage rather than a tree node each.
  struct MemberSubscriptions {
    const CharacterBase* member = nullptr;
    eng::Subscription killed, finished;
  };
  std::vector<MemberSubscriptions> _memberSubscriptions;
  float _recruitSize = 0.0f;
  eng::Event<> _noInputDraggingEnd;  // stands in when the main point has no input handler
};

}  // namespace game
