// The crowd's membership, zone sizes, camera pull-back and events.
#include <map>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/camera/CameraController.h"
#include "game/characters/CheckpointData.h"
#include "game/levels/LevelBase.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// Tests drive a crowd built in code through its public calls and through its members' own death
// and finish events, then compare the crowd, its zone and arrow, and the recorded camera offsets,
// events, sounds and selection effects. The order of setup matters: MakeCrowd comes first because
// the setters need a crowd, then the settings and characters, then InitializeLevel, which
// initializes the characters before the crowd. Tests that check events call RecordEvents after
// that, so the list holds what the tested change raised and nothing from the setup.
class CrowdControllerTest : public CrowdTest {
 protected:
  // Records the crowd's events in order: "count:N" and "empty".
  void RecordEvents() {
    // Needs MakeCrowd to have run, since crowd is null until then. The returned handles go into a
    // member, so they last as long as the fixture and not just this call.
    subscriptions.push_back(crowd->OnCrowdCapacityChanged.Add([this](int32_t n) { events.push_back("count:" + std::to_string(n)); }));
    subscriptions.push_back(crowd->OnCrowdEmpty.Add([this] { events.push_back("empty"); }));
  }
  std::vector<std::string> events;
  // Declared after events, so it is destroyed first, and both go before the base fixture's world:
  // a handler's target outlives its subscription.
  std::vector<eng::Subscription> subscriptions;
};

// Each row: one membership change and the state right after it.
struct ZoneRow {
  const char* change;  // "join X", "lose X" (strays out), "kill X"
  float recruitSize;
  float zoneScale;   // x and z of the zone's local scale (y stays 1)
  float arrowScale;  // x and z of the arrow's local scale
  float cameraOffset;
  int members;
};

TEST_F(CrowdControllerTest, ZoneArrowAndCameraFollowEveryChangeByOneStep) {
  MakeCrowd();
  // In every row below the zone's scale is 0.8 times the recruit size: 4 gives 3.2, 5 gives 4.0
  // and 6 gives 4.8.
  crowd->SetStartDistanceToRecruite(4.0f);
  // The step is the start distance times this factor, 4 * 0.25 = 1, which is why each accepted
  // change in the table moves the recruit size by exactly 1.
  crowd->SetIncreasingRecruitRadius(0.25f);  // a step of 1
  crowd->SetMaxArrowSize(4.0f);
  crowd->SetCameraOffsetPerOneCharacter(1.5f);
  std::map<std::string, CustomCharacter*> c;
  c["A"] = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  c["B"] = MakeCharacter("B", {30, 0, 0}, CharacterTeam::None);
  c["C"] = MakeCharacter("C", {-30, 0, 0}, CharacterTeam::None);
  c["D"] = MakeCharacter("D", {0, 0, -30}, CharacterTeam::None);
  InitializeLevel({c["A"], c["B"], c["C"], c["D"]});

  // The start: the starting member's growth is discarded, the arrow takes the zone's scale.
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), 4.0f);
  EXPECT_FLOAT_EQ(zone->LocalScale().x, 3.2f);
  EXPECT_FLOAT_EQ(zone->LocalScale().y, 1.0f);
  EXPECT_FLOAT_EQ(arrow->LocalScale().x, 3.2f);
  EXPECT_FLOAT_EQ(arrow->LocalPosition().z, 4.0f);
  EXPECT_FLOAT_EQ(move->GetMoveTargetInfo()->MaxDistanceToTarget, 4.0f);

  // Joins count the members before the newcomer; removals count those left. The arrow
  // follows the zone only while the zone's scale is below 4 (recruit size below 5).
  const ZoneRow rows[] = {
      {"join B", 5.0f, 4.0f, 3.2f, 1.5f, 2},  {"join C", 6.0f, 4.8f, 3.2f, 3.0f, 3},
      {"lose C", 5.0f, 4.0f, 3.2f, 3.0f, 2},  {"join D", 6.0f, 4.8f, 3.2f, 3.0f, 3},
      {"kill B", 5.0f, 4.0f, 3.2f, 3.0f, 2},  {"kill D", 4.0f, 3.2f, 3.2f, 1.5f, 1},
      {"lose A", 4.0f, 3.2f, 3.2f, 1.5f, 1},  // the last member cannot stray
      {"join C", 5.0f, 4.0f, 3.2f, 1.5f, 2},  {"kill C", 4.0f, 3.2f, 3.2f, 1.5f, 1},
      {"kill A", 3.0f, 2.4f, 2.4f, 0.0f, 0},
  };
  // The rows build on each other and can't be reordered alone: each starts from the state the
  // previous one left. C can join a second time because it strayed out alive, while B and D are
  // not used again after their kills. The offset shows the counting rule: "join C" finds two
  // members and gives 2 * 1.5 = 3, and "lose C" leaves two and gives 3 again.
  for (const ZoneRow& row : rows) {
    SCOPED_TRACE(row.change);
    std::string change = row.change;
    // Each verb is four letters plus a space, so the name starts at index 5. A verb of another
    // length would look up a wrong key, and operator[] would then insert a null character.
    CustomCharacter* who = c[change.substr(5)];
    size_t offsetsBefore = cameraOffsets.size();
    if (change.starts_with("join")) crowd->AddEntity(*who, true);
    if (change.starts_with("lose")) crowd->RemoveEntity(*who, true);
    // The crowd isn't called here. It learns of the death through the handler it keeps on the
    // member, so this branch also covers that link.
    if (change.starts_with("kill")) who->GetHealthComponent()->ForceKill();

    EXPECT_EQ(crowd->MembersCount(), row.members);
    EXPECT_FLOAT_EQ(crowd->RecruitSize(), row.recruitSize);
    EXPECT_FLOAT_EQ(zone->LocalScale().x, row.zoneScale);
    EXPECT_FLOAT_EQ(zone->LocalScale().z, row.zoneScale);
    EXPECT_FLOAT_EQ(zone->LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(arrow->LocalPosition().z, row.recruitSize);
    EXPECT_FLOAT_EQ(arrow->LocalScale().x, row.arrowScale);
    EXPECT_FLOAT_EQ(move->GetMoveTargetInfo()->MaxDistanceToTarget, row.recruitSize);
    // back() on an empty vector is undefined, so the test stops here if no offset was ever
    // written.
    ASSERT_FALSE(cameraOffsets.empty());
    EXPECT_FLOAT_EQ(cameraOffsets.back(), row.cameraOffset);
    if (change == "lose A") {
      // The offset was already 1.5 before this row, so the value alone couldn't tell a refusal
      // from a rewrite; the number of writes can.
      EXPECT_EQ(cameraOffsets.size(), offsetsBefore);  // refused: nothing written
    }
  }
}

TEST_F(CrowdControllerTest, StartingMembersDoNotGrowTheZoneButLeavingShrinksIt) {
  MakeCrowd();  // code defaults: start 10, step factor 1
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  auto* c = MakeCharacter("C", {-1, 0, 0}, CharacterTeam::Player);
  auto* guard = MakeCharacter("Guard", {20, 0, 0}, CharacterTeam::Enemy);
  InitializeLevel({a, b, c, guard});

  // Stops the test when members are missing, because the next lines index the team at 0 and 2.
  ASSERT_EQ(crowd->MembersCount(), 3);
  EXPECT_EQ(crowd->CurrentTeam()[0].Get(), a);
  EXPECT_EQ(crowd->CurrentTeam()[2].Get(), c);
  EXPECT_FALSE(crowd->HasEntity(*guard));
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), 10.0f);
  // The camera offsets written while the starting members joined: 0, 1, 2.
  EXPECT_EQ(cameraOffsets, (std::vector<float>{0.0f, 1.0f, 2.0f}));

  // Loops over a list of its own, not over CurrentTeam(), which shrinks with each kill. The step
  // is 10 * 1 = 10, so three removals take the size from 10 to 0, -10 and -20, and the zone's
  // scale ends at 0.8 * -20 = -16.
  for (auto* member : {a, b, c}) member->GetHealthComponent()->ForceKill();
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), -20.0f);  // not bounded below
  EXPECT_FLOAT_EQ(zone->LocalScale().x, -16.0f);
}

TEST_F(CrowdControllerTest, JoiningMakesTheCharacterAFollowingPlayerOnce) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {3, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, free});
  RecordEvents();
  // Gives the character a target of its own, so that the null target checked after the join shows
  // that joining cleared it.
  free->GetMoveController()->SetTarget(std::make_shared<MoveTargetInfo>());

  crowd->AddEntity(*free, true);
  EXPECT_TRUE(crowd->HasEntity(*free));
  EXPECT_EQ(free->GetCharacterTeam(), CharacterTeam::Player);
  EXPECT_EQ(free->GetMoveController()->Target(), nullptr);
  EXPECT_TRUE(free->GetMoveController()->IsActive());
  // The event carries the count with the newcomer included, unlike the camera offset, which uses
  // the count before it.
  EXPECT_EQ(events, (std::vector<std::string>{"count:2"}));
  // The recorder keeps the first four characters of the seconds, so 0.5 is written as "0.50".
  // Neither this list nor the sounds were cleared after the setup, so the single entry in each
  // also shows that A joined at the start without effect or sound.
  EXPECT_EQ(selections, (std::vector<std::string>{"Free:0.50"}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"pick_up_character"}));

  // A second add changes nothing and raises nothing.
  float size = crowd->RecruitSize();
  size_t offsets = cameraOffsets.size();
  crowd->AddEntity(*free, true);
  EXPECT_EQ(crowd->MembersCount(), 2);
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), size);
  EXPECT_EQ(cameraOffsets.size(), offsets);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(selections.size(), 1u);
}

TEST_F(CrowdControllerTest, AStrayMemberStandsStillAsAFreeCharacter) {
  MakeCrowd();
  // The second list supplies the 1.25 seconds expected when B leaves.
  crowd->SetSelectionInfos({0.5f}, {1.25f});
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a, b});
  RecordEvents();

  crowd->RemoveEntity(*b, true);
  EXPECT_FALSE(crowd->HasEntity(*b));
  EXPECT_EQ(b->GetCharacterTeam(), CharacterTeam::None);
  EXPECT_FALSE(b->GetMoveController()->IsActive());
  EXPECT_EQ(selections, (std::vector<std::string>{"B:1.25"}));
  EXPECT_EQ(events, (std::vector<std::string>{"count:1"}));

  // Once out, its death is none of the crowd's business.
  b->GetHealthComponent()->ForceKill();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(crowd->MembersCount(), 1);
}

TEST_F(CrowdControllerTest, ACrowdDestroyedBeforeItsMembersLeavesNoHandlerOnThem) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  // Taken as a baseline because others may listen to the same character. The crowd accounts for
  // exactly one handler on each of the two events, hence the -1 below.
  size_t killedHandlers = a->OnCharacterKilled.Count();
  size_t finishedHandlers = a->OnCharacterFinished.Count();
  ASSERT_TRUE(crowd->HasEntity(*a));

  // Moved out of the level first: only the crowd goes.
  a->GetNode().SetParent(nullptr);
  world.Destroy(&crowd->GetNode());
  Steps(1);
  EXPECT_EQ(a->OnCharacterKilled.Count(), killedHandlers - 1);
  EXPECT_EQ(a->OnCharacterFinished.Count(), finishedHandlers - 1);
  a->GetHealthComponent()->ForceKill();  // would call into the destroyed crowd
}

TEST_F(CrowdControllerTest, RemovingACharacterThatNeverJoinedChangesNothing) {
  MakeCrowd();
  // Two members, so the rule that the last member cannot stray can't be what turns the removals
  // below away.
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  auto* freed = MakeCharacter("Freed", {5, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, b, freed});
  // Set after the crowd was initialized, because a character already on the Player team at that
  // point would be taken in as a starting member. Team and membership now disagree, and removal
  // has to go by membership.
  freed->SetCharacterTeam(CharacterTeam::Player);  // freed from a cage, still running to the crowd
  RecordEvents();
  float size = crowd->RecruitSize();

  crowd->RemoveEntity(*freed, true);
  // Both values of the flag are tried. Had either call gone through, the team would have become
  // None, as it does for a real member.
  crowd->RemoveEntity(*freed, false);
  EXPECT_EQ(freed->GetCharacterTeam(), CharacterTeam::Player);
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), size);
  EXPECT_TRUE(events.empty());
}

TEST_F(CrowdControllerTest, KillingTheLastMemberEmptiesTheCrowdAndStopsTheMainPoint) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  RecordEvents();
  // Gives the body a speed to lose; without it the zero velocity checked at the end would prove
  // nothing.
  move->Rigidbody()->SetVelocity({0, 0, 5});
  Steps(1);

  crowd->RemoveEntity(*a, true);  // straying is refused for the last one
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(mainPoint->ActiveSelf());

  a->GetHealthComponent()->ForceKill();
  // The order is part of the contract: "empty" is raised before the count of 0.
  EXPECT_EQ(events, (std::vector<std::string>{"empty", "count:0"}));
  EXPECT_FALSE(mainPoint->ActiveSelf());
  EXPECT_EQ(move->Rigidbody()->Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(a->GetCharacterTeam(), CharacterTeam::None);
}

TEST_F(CrowdControllerTest, AFinishingMemberLeavesLikeADeadOne) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a, b});
  RecordEvents();
  a->FinishCharacter();
  // B is the last member by now. Straying would be refused, but finishing is not, so the crowd
  // empties just as it does on a death.
  b->FinishCharacter();
  EXPECT_EQ(events, (std::vector<std::string>{"count:1", "empty", "count:0"}));
  EXPECT_TRUE(selections.empty());  // not lost: no selection effect
}

TEST_F(CrowdControllerTest, ARevivedCharacterJoinsOnlyWhenAskedAndQuietly) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* revived = MakeCharacter("Revived", {1, 0, 0}, CharacterTeam::Player);
  auto* idle = MakeCharacter("Idle", {2, 0, 0}, CharacterTeam::None);
  InitializeLevel({a});
  // InitializeLevel initializes just the characters passed to it, so these two are initialized by
  // hand, after the crowd.
  revived->Initialize();
  idle->Initialize();

  // The flag decides whether the character joins at all. The join itself is silent, in contrast to
  // AddEntity with true, which plays both the effect and the sound.
  crowd->AddCreatedEntity(*revived, true);
  crowd->AddCreatedEntity(*idle, false);
  EXPECT_TRUE(crowd->HasEntity(*revived));
  EXPECT_FALSE(crowd->HasEntity(*idle));
  EXPECT_TRUE(selections.empty());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(CrowdControllerTest, CheckpointRestoresTheMainPointAfterAWipeOut) {
  MakeCrowd({2, 0.5f, 3});
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  // A quarter turn about y takes the forward direction from +z to +x, which is what the last check
  // looks for after the restore.
  mainPoint->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  std::shared_ptr<game::CheckpointData> saved = crowd->GetCheckpointData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Position, glm::vec3(2, 0.5f, 3));

  // Applied while a finger is down: the drag ends.
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  ASSERT_TRUE(input->IsDragging());
  crowd->ApplyCheckpointData(*saved);
  EXPECT_FALSE(input->IsDragging());

  // After a wipe-out: the main point comes back on, where it was.
  mainPoint->SetPositionAndRotation({10, 0.5f, 10}, glm::quat(1, 0, 0, 0));
  a->GetHealthComponent()->ForceKill();
  ASSERT_FALSE(mainPoint->ActiveSelf());
  // The only member is dead and nobody has been added back, so the restore has to work on an empty
  // crowd.
  crowd->ApplyCheckpointData(*saved);
  EXPECT_TRUE(mainPoint->ActiveSelf());
  EXPECT_EQ(mainPoint->Position(), glm::vec3(2, 0.5f, 3));
  EXPECT_NEAR(mainPoint->Forward().x, 1.0f, 1e-5f);
}

TEST_F(CrowdControllerTest, OnlyCustomCharactersCanJoin) {
  MakeCrowd();
  InitializeLevel({});
  eng::Node* node = world.CreateNode("Plain", level);
  // A bare CharacterBase satisfies the parameter type of AddEntity, so the refusal happens at run
  // time, with a logged error and no new member.
  auto* plain = node->AddComponent<CharacterBase>();
  eng::LogCapture log;
  crowd->AddEntity(*plain, true);
  EXPECT_EQ(crowd->MembersCount(), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "is not a CustomCharacter"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(CrowdControllerTest, TheLevelsCameraBacksOffByTheMembersCountedAtEachChange) {
  MakeCrowd();
  crowd->SetCameraOffsetPerOneCharacter(1.5f);
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  // Far outside the zone, whose ring reaches 0.5 * 8 = 4 units at the default size of 10, so the
  // long wait below doesn't bring this character in early.
  auto* free = MakeCharacter("Free", {30, 0, 0}, CharacterTeam::None);
  auto* levelBase = level->AddComponent<LevelBase>();
  auto* camera = world.CreateNode("Camera", level)->AddComponent<CameraController>();
  levelBase->SetContent(crowd, camera);
  // Replaces InitializeLevel here: the level starts the crowd and the camera itself, so the offset
  // travels the real route instead of being read from the recorder.
  levelBase->Initialize();
  // 200 steps of 0.02 are 4 simulated seconds.
  Steps(200);  // the menu camera's switch has settled and applied the crowd's offset
  // Both starting members count, 2 * 1.5 = 3. The last starting join by itself would have given 1
  // * 1.5, the one member before it.
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 3.0f);

  crowd->AddEntity(*free, false);
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 3.0f);  // the two before the newcomer
  crowd->RemoveEntity(*b, true);
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 3.0f);  // the two left
  // B has already left, so the newcomer alone remains: 1 * 1.5 = 1.5.
  a->GetHealthComponent()->ForceKill();
  EXPECT_FLOAT_EQ(camera->AdditionalPositionOffset(), 1.5f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(CrowdControllerTest, TheJoinSoundComesFromTheSoundSettings) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {5, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, b});
  crowd->AddEntity(*b, true);
  EXPECT_EQ(sounds, (std::vector<std::string>{"pick_up_character"}));
}

TEST_F(CrowdControllerTest, AKilledMemberPlaysTheKilledSound) {
  MakeCrowd();
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {1, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a, b});
  // Drops whatever the setup played, so the exact comparison below covers the kill alone. The list
  // is a reference to the recorder's own, so later sounds still arrive in it.
  sounds.clear();
  b->GetHealthComponent()->ForceKill();
  EXPECT_EQ(sounds, (std::vector<std::string>{"death"}));
  EXPECT_EQ(crowd->MembersCount(), 1);
}

}  // namespace
}  // namespace game::testing
