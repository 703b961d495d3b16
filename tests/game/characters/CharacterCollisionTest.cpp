// A character's contacts: zone entries and exits per reporting body part (once each, in the
// dispatch order), solid bumps, and hands taking and dropping objects.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/content/Template.h"

#include "engine/physics/FixedJoint.h"
#include "game/characters/ICharacterTrigger.h"
#include "game/characters/TakableObstacle.h"
#include "game/core/DelayManager.h"
#include "game/core/LayerUtills.h"
#include "game/services/HapticSettings.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// A zone that writes "<reaction>:<character>" for every reaction it is given.
class RecordingZone : public eng::Component, public ICharacterTrigger {
 public:
  void AliveTrigger(CharacterBase& c) override { log.push_back("alive:" + c.GetNode().Name()); }
  void PlayerTeamTrigger(CharacterBase& c) override { log.push_back("player:" + c.GetNode().Name()); }
  void AnyTrigger(CharacterBase& c) override { log.push_back("any:" + c.GetNode().Name()); }
  void ExitTrigger(CharacterBase& c) override { log.push_back("exit:" + c.GetNode().Name()); }
  std::vector<std::string> log;
};

class CharacterCollisionTest : public CharacterTest {
 protected:
  RecordingZone* Zone(glm::vec3 at, glm::vec3 size = {2, 2, 2}) {
    eng::Node* node = world.CreateNode("Zone", level);
    node->SetPosition(at);
    zoneBox = node->AddComponent<eng::BoxCollider>();
    zoneBox->SetSize(size);
    zoneBox->SetTrigger(true);
    return node->AddComponent<RecordingZone>();
  }
  // Sends the figure walking along +z past the zone.
  void WalkThrough(Figure& f, float toZ) {
    eng::Node* goal = world.CreateNode("Goal", level);
    goal->SetPosition({f.node->Position().x, 0, toZ});
    auto target = std::make_shared<MoveTargetInfo>();
    target->Target = goal;
    target->MinDistanceToTarget = 0.2f;
    f.mover->SetTarget(target);
  }
  // An object a hand can hold, at `at`, with a small trigger sphere.
  TakableObstacle* Takable(const std::string& name, glm::vec3 at, int layer = game::GameLayers::PickupObjects,
                           eng::Node* parent = nullptr) {
    eng::Node* node = world.CreateNode(name, parent ? parent : level);
    node->SetLayer(layer);
    node->SetPosition(at);
    auto* sphere = node->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(0.15f);
    sphere->SetTrigger(true);
    auto* body = node->AddComponent<eng::RigidBody>();
    body->SetUseGravity(false);
    return node->AddComponent<TakableObstacle>();
  }
  // What a body part reports when it touches the object's trigger.
  static void Touch(CollisionEntity& part, TakableObstacle& object) {
    part.OnTriggerCollide.Raise(part, *object.GetNode().GetComponent<eng::SphereCollider>());
  }

  eng::BoxCollider* zoneBox = nullptr;
};

TEST_F(CharacterCollisionTest, EachReportingBodyPartEntersAndLeavesAZoneOnceInDispatchOrder) {
  Figure f = Make<CustomCharacter, MoveController>("Walker", {0, 0, 0}, CharacterTeam::Player);
  // The head reports zones too; the spine is a body part that does not.
  f.Bone("Head")->AddComponent<CollisionEntity>()->SetFlags(false, false, true);
  // The third flag decides about zones: head and hips set it, the spine leaves it off and must add
  // nothing to the counts below.
  f.Bone("Spine")->AddComponent<CollisionEntity>()->SetFlags(false, true, false);
  // The hips report with two colliders that both pass through the zone.
  auto* extra = f.hips->AddComponent<eng::SphereCollider>();
  // Contacts are counted per body part and not per collider, so this second sphere on the hips
  // must not raise the counts from three to four.
  extra->SetRadius(0.12f);
  f.hips->AddComponent<CollisionEntity>()->SetFlags(false, false, true);
  f.character->Initialize();
  RecordingZone* zone = Zone({0, 1, 4});
  WalkThrough(f, 9.0f);
  // At 0.02 s a step this is 4 s of walking, enough for the body to pass the zone, which spans z 3
  // to 5, on its way to z 9.
  Steps(200);

  auto count = [&](const std::string& entry) { return std::count(zone->log.begin(), zone->log.end(), entry); };
  // Three reporting parts (main capsule, hips, head): three entries, three exits.
  EXPECT_EQ(count("alive:Walker"), 3);
  EXPECT_EQ(count("player:Walker"), 3);
  EXPECT_EQ(count("any:Walker"), 3);
  EXPECT_EQ(count("exit:Walker"), 3);
  // Guards the range below: with fewer than three entries, begin() + 3 would point past the end of
  // the log.
  ASSERT_GE(zone->log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(zone->log.begin(), zone->log.begin() + 3),
            (std::vector<std::string>{"alive:Walker", "player:Walker", "any:Walker"}));
  EXPECT_EQ(zone->log.back(), "exit:Walker");
}

TEST_F(CharacterCollisionTest, TheDispatchFollowsLifeAndTeamAndADisposedCharacterReportsNothing) {
  Figure free = Make("Free", {0, 0, 0}, CharacterTeam::None);
  free.character->Initialize();
  RecordingZone* zone = Zone({0, 1, 0});
  Steps(3);
  // A living character without a team gets the alive and any reactions, but no player entry.
  EXPECT_EQ(zone->log, (std::vector<std::string>{"alive:Free", "any:Free"}));

  zone->log.clear();
  free.character->Dispose();
  // The events are raised by hand because the point is the subscription: after Dispose the
  // character must no longer listen, even though the body part can still send.
  free.mainEntity->OnTriggerCollide.Raise(*free.mainEntity, *zoneBox);
  free.mainEntity->OnTriggerExitEvent.Raise(*free.mainEntity, *zoneBox);
  EXPECT_TRUE(zone->log.empty());
}

TEST_F(CharacterCollisionTest, AZoneOrAPartSwitchedOffAndOnAroundAStandingCharacterIsEnteredAgainWithoutAnExit) {
  // Switching off ends the contact without an end call; on again, it is a new entry, also
  // when the collider was back before the next step.
  struct Case {
    const char* name;
    bool zoneSide;  // the zone is switched, else the character's main capsule
    int stepsOff;
  };
  for (const Case& c : {Case{"zone, same step", true, 0}, Case{"zone, one step", true, 1},
                        Case{"zone, three steps", true, 3}, Case{"part, same step", false, 0},
                        Case{"part, one step", false, 1}, Case{"part, three steps", false, 3}}) {
    SCOPED_TRACE(c.name);
    Figure f = Make("Stander", {0, 0, 0}, CharacterTeam::Player);
    f.character->Initialize();
    RecordingZone* zone = Zone({0, 1, 0});
    Steps(3);
    eng::Collider* switched = c.zoneSide ? static_cast<eng::Collider*>(zoneBox) : f.mainCollider;
    switched->SetEnabled(false);
    Steps(c.stepsOff);
    switched->SetEnabled(true);
    Steps(3);
    auto count = [&](const std::string& entry) { return std::count(zone->log.begin(), zone->log.end(), entry); };
    EXPECT_EQ(count("any:Stander"), 2);
    EXPECT_EQ(count("exit:Stander"), 0);
    world.Destroy(f.node);
    world.Destroy(&zone->GetNode());
    Steps(1);
  }
}

TEST_F(CharacterCollisionTest, APartStillInsideThroughAnotherColliderLeavesOnceWhenThatOneLeaves) {
  // The hips overlap the zone with two colliders; one is switched off inside (no end call),
  // the other then walks out: the part's exit is told once, then.
  Figure f = Make<CustomCharacter, MoveController>("Walker", {0, 0, 0}, CharacterTeam::Player);
  auto* extra = f.hips->AddComponent<eng::SphereCollider>();
  extra->SetRadius(0.12f);
  auto* hips = f.hips->AddComponent<CollisionEntity>();
  hips->SetFlags(false, false, true);
  f.character->Initialize();
  RecordingZone* zone = Zone({0, 1, 0});
  int entries = 0, exits = 0;
  eng::Subscription entered =
      hips->OnTriggerCollide.Add([&](CollisionEntity&, eng::Collider& z) { entries += &z == zoneBox; });
  eng::Subscription left =
      hips->OnTriggerExitEvent.Add([&](CollisionEntity&, eng::Collider& z) { exits += &z == zoneBox; });
  Steps(3);
  ASSERT_EQ(entries, 1);
  extra->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(exits, 0);
  WalkThrough(f, 6.0f);
  Steps(150);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(std::count(zone->log.begin(), zone->log.end(), "exit:Walker"), 2);  // main capsule and hips
}

TEST_F(CharacterCollisionTest, BumpingIntoAWallIsOneCharacterEventAndOnlyFromPartsThatSendThem) {
  Figure f = Make<CustomCharacter, MoveController>("Bumper", {0, 0, 0}, CharacterTeam::Enemy);
  f.character->Initialize();
  int bumps = 0;
  eng::Subscription heard = f.collision->OnCollide.Add([&](CharacterBase& who) {
    EXPECT_EQ(&who, f.character);
    ++bumps;
  });
  Steps(5);
  EXPECT_EQ(bumps, 1);  // standing on the ground is a touch too (a dropped guard's landing)
  eng::Node* wall = world.CreateNode("Wall", level);
  // The wall is 0.5 deep, so its near face is at z 1.75, and the goal at z 6 lies behind it. The
  // figure therefore keeps pressing against the wall, and that lasting contact must still count as
  // a single bump.
  wall->SetPosition({0, 1, 2});
  wall->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 0.5f});
  WalkThrough(f, 6.0f);
  Steps(60);
  EXPECT_EQ(bumps, 2);

  Figure quiet = Make<CustomCharacter, MoveController>("Quiet", {8, 0, 0}, CharacterTeam::Enemy);
  // Only the zone flag is left on, and it is set before Initialize. The part then sends no solid
  // contacts at all, so even standing on the ground, which counted as one bump above, leaves this
  // count at zero.
  quiet.mainEntity->SetFlags(false, false, true);
  quiet.character->Initialize();
  int quietBumps = 0;
  eng::Subscription quietHeard = quiet.collision->OnCollide.Add([&](CharacterBase&) { ++quietBumps; });
  eng::Node* wall2 = world.CreateNode("Wall2", level);
  wall2->SetPosition({8, 1, 2});
  wall2->AddComponent<eng::BoxCollider>()->SetSize({4, 2, 0.5f});
  WalkThrough(quiet, 6.0f);
  Steps(60);
  EXPECT_EQ(quietBumps, 0);
}

TEST_F(CharacterCollisionTest, TheNearestHandTakesAnObjectAndAFullHandRefusesWithoutTryingTheOther) {
  DelayManager::Instance().DummyCall();
  Figure f = Make("Taker", {0, 0, 0}, CharacterTeam::Player);
  f.character->Initialize();
  Steps(1);
  std::vector<TakableObstacle*> taken;
  eng::Subscription heard = f.collision->OnTakeObstacle.Add([&](TakableObstacle& o) { taken.push_back(&o); });
  // Both objects lie nearer the right hand (+x).
  TakableObstacle* first = Takable("Bat", f.rightHand->GetNode().Position() + glm::vec3(0.2f, 0, 0));
  // The objects sit 0.2 and 0.3 to the outside of the right hand, so the left hand is farther from
  // both and the right one is the choice each time.
  TakableObstacle* second = Takable("Pipe", f.rightHand->GetNode().Position() + glm::vec3(0.3f, 0, 0));

  Touch(*f.mainEntity, *first);
  ASSERT_EQ(taken, std::vector<TakableObstacle*>{first});
  EXPECT_EQ(f.rightHand->Held(), first);
  // Taking does three things that must agree: the object becomes a child of the hand, it is moved
  // onto the take point, and the hand's joint is connected to the object's body.
  EXPECT_EQ(first->GetNode().Parent(), &f.rightHand->GetNode());
  EXPECT_NEAR(glm::distance(first->GetNode().Position(), f.rightHand->TakePoint()->Position()), 0.0f, 1e-4f);
  ASSERT_TRUE(f.rightHand->Joint());
  EXPECT_EQ(f.rightHand->Joint()->ConnectedBody(), first->Rigidbody());
  EXPECT_FALSE(first->CanTake());
  EXPECT_EQ(sounds, std::vector<std::string>{"pick_up_weapon"});  // the sound settings' pick-up sound
  EXPECT_EQ(impacts, std::vector<ImpactFeedback>{HapticSettings::Instance().WeaponFeedBack()});

  // The nearest hand is chosen before asking whether it is free. The full right hand refuses, the
  // search does not go on to the empty left one, and the refused object can still be taken by
  // someone else.
  Touch(*f.mainEntity, *second);
  EXPECT_EQ(taken.size(), 1u);
  EXPECT_FALSE(f.leftHand->IsTaking());
  EXPECT_TRUE(second->CanTake());
}

TEST_F(CharacterCollisionTest, OnlyObjectsOnThePickupLayerAreTakenAndOnlyByPartsThatMayTake) {
  Figure f = Make("Picky", {0, 0, 0}, CharacterTeam::None);
  f.character->Initialize();
  TakableObstacle* wrongLayer = Takable("Prop", {0, 1, 0.4f}, eng::PhysicsLayers::Default);
  // This object differs from the one taken further down in its layer, which is what makes the
  // hands ignore it.
  Touch(*f.mainEntity, *wrongLayer);
  EXPECT_FALSE(f.leftHand->IsTaking() || f.rightHand->IsTaking());

  auto* head = f.Bone("Head")->AddComponent<CollisionEntity>();
  head->SetFlags(false, false, true);
  // The head's part was added after the first Initialize, so the character does not listen to it
  // yet. Without this round the head's touch would be ignored for that reason and the check would
  // say nothing about its flags.
  f.character->Dispose();
  f.character->Initialize();  // collects the new part
  TakableObstacle* ok = Takable("Bat", {0, 1, 0.4f});
  Touch(*head, *ok);
  EXPECT_FALSE(f.leftHand->IsTaking() || f.rightHand->IsTaking());
  // The same object is taken through the main part, which shows that the refusal before came from
  // the head and not from the object.
  Touch(*f.mainEntity, *ok);
  EXPECT_TRUE(f.leftHand->IsTaking() || f.rightHand->IsTaking());
  EXPECT_TRUE(sounds.empty());  // a free character picks up in silence
}

TEST_F(CharacterCollisionTest, AnObjectDroppedAtDeathCanBeTakenByAnotherOnlyAfterItsDelay) {
  DelayManager::Instance().DummyCall();
  Figure holder = Make("Holder", {0, 0, 0}, CharacterTeam::Player);
  Figure other = Make("Other", {3, 0, 0}, CharacterTeam::Player);
  holder.character->Initialize();
  other.character->Initialize();
  eng::Node* shelf = world.CreateNode("Shelf", level);
  TakableObstacle* bat = Takable("Bat", {0, 1, 0.4f}, game::GameLayers::PickupObjects, shelf);
  Touch(*holder.mainEntity, *bat);
  ASSERT_TRUE(holder.leftHand->IsTaking() || holder.rightHand->IsTaking());

  std::vector<TakableObstacle*> dropped;
  eng::Subscription heard = holder.collision->OnTrowObstacle.Add([&](TakableObstacle& o) { dropped.push_back(&o); });
  holder.health->ForceKill();
  EXPECT_EQ(dropped, std::vector<TakableObstacle*>{bat});
  EXPECT_EQ(bat->GetNode().Parent(), shelf);
  EXPECT_FALSE(holder.leftHand->IsTaking() || holder.rightHand->IsTaking());

  Touch(*other.mainEntity, *bat);
  EXPECT_FALSE(other.leftHand->IsTaking() || other.rightHand->IsTaking());
  Steps(55);  // 1.1 s of game time
  Touch(*other.mainEntity, *bat);
  EXPECT_TRUE(other.leftHand->IsTaking() || other.rightHand->IsTaking());
}

TEST_F(CharacterCollisionTest, AHandWithADefaultObjectHoldsACopyFromTheEndOfTheFirstFrame) {
  // The figures come from the shipped folder, before it is swapped for the scratch one.
  Figure f = Make("Armed", {0, 0, 0}, CharacterTeam::Enemy);
  Figure late = Make("Gone", {3, 0, 0}, CharacterTeam::Enemy);
  // A scratch resource folder with one prop template.
  std::string savedRoot = eng::Resources::Root();
  // The process id in the name keeps test runs that go on at the same time from writing into each
  // other's folder.
  auto folder = std::filesystem::temp_directory_path() / ("crowdlock_hands_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Props");
  std::ofstream(folder / "Props" / "Bat.prefab") << R"({"name": "Bat", "layer": "PickupObjects", "components": [
      {"type": "SphereCollider", "_radius": 0.1, "_isTrigger": true},
      {"type": "RigidBody", "_useGravity": false}, {"type": "TakableObstacle"}]})";
  // The resource root is shared by the whole process. It is saved above and put back at the end,
  // since later cases load the shipped templates through it.
  eng::Resources::SetRoot(folder.string());
  auto bat = eng::Resources::Load<eng::Template>("Props/Bat.prefab");
  ASSERT_TRUE(bat);

  DelayManager::Instance().DummyCall();
  f.rightHand->SetDefaultTakableObstacle(bat.Get());
  late.rightHand->SetDefaultTakableObstacle(bat.Get());
  std::vector<TakableObstacle*> taken;
  eng::Subscription heard = f.collision->OnTakeObstacle.Add([&](TakableObstacle& o) { taken.push_back(&o); });
  f.character->Initialize();
  late.character->Initialize();
  late.character->Dispose();  // gone before the frame ends: takes nothing
  // Initialize does not fill the hand itself. The taking is put off to the end of the frame, which
  // leaves room for the second figure to be disposed before its turn.
  EXPECT_TRUE(taken.empty());
  Steps(1);

  ASSERT_EQ(taken.size(), 1u);
  // The copy is marked as the hand's default object, which tells it apart from objects picked up
  // in the level.
  EXPECT_TRUE(taken[0]->IsDefaultObstacle);
  EXPECT_EQ(f.rightHand->Held(), taken[0]);
  EXPECT_FALSE(f.leftHand->IsTaking());
  EXPECT_FALSE(late.rightHand->IsTaking());

  // The test's own reference is released before the loaded resources are dropped and the folder
  // behind them is deleted.
  bat = {};
  eng::Resources::UnloadAll();
  eng::Resources::SetRoot(savedRoot);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
