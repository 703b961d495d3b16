// Zones reacting to characters: the dispatch by life and team, sounds and the one-shot
// switch, and the crowd's zones (recruit, unrecruit, money, checkpoint).
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EffectComponents.h"
#include "engine/platform/SaveStore.h"
#include "game/economy/MainMoneyHandler.h"
#include "game/levels/LevelBase.h"
#include "game/triggers/CheckpointTrigger.h"
#include "game/triggers/MainCurrencyTrigger.h"
#include "game/triggers/TriggerBase.h"
#include "game/triggers/UnrecruitTrigger.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/services/HapticSettings.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// Writes "<reaction>:<character>" for every reaction, after the base one.
class RecordingTrigger : public TriggerBase {
 public:
  // The base reaction is called by its qualified name inside the lambda. An unqualified call would
  // dispatch back to this override and recurse without end.
  void AliveTrigger(CharacterBase& c) override { Note("alive", c, [&] { TriggerBase::AliveTrigger(c); }); }
  void PlayerTeamTrigger(CharacterBase& c) override {
    Note("player", c, [&] { TriggerBase::PlayerTeamTrigger(c); });
  }
  void AnyTrigger(CharacterBase& c) override { Note("any", c, [&] { TriggerBase::AnyTrigger(c); }); }
  void ExitTrigger(CharacterBase& c) override { Note("exit", c, [&] { TriggerBase::ExitTrigger(c); }); }
  std::vector<std::string> log;

 private:
  template <class F>
  void Note(const char* what, CharacterBase& c, F base) {
    // The base runs first, so an entry in the log means the base reaction returned. The
    // character's name is read after it, so the character must still exist by then.
    base();
    log.push_back(std::string(what) + ":" + c.GetNode().Name());
  }
};

// Shared setup for the zone tests. Characters are kept outside a zone at first and then moved in
// with Put, so that the entry happens at a known step.
class TriggerTest : public CrowdTest {
 protected:
  // A box-shaped trigger zone of the given type at `at`, 2 units wide.
  template <class T>
  T* Zone(const std::string& name, glm::vec3 at) {
    eng::Node* node = world.CreateNode(name, level);
    node->SetPosition(at);
    auto* box = node->AddComponent<eng::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    T* zoneComponent = node->AddComponent<T>();
    // The condition is resolved at compile time, so a zone type that does not derive from
    // TriggerBase can be used here without having SetTriggerCollider.
    if constexpr (std::is_base_of_v<TriggerBase, T>) zoneComponent->SetTriggerCollider(box);
    return zoneComponent;
  }
  // Puts a character's body at a point (the body teleports with its node).
  void Put(CustomCharacter* c, glm::vec3 at) { c->GetNode().SetPosition(at); }

  // Makes the level node a real level over the crowd and starts it as the level manager
  // does: characters first, then the crowd.
  LevelBase* StartLevel() {
    // MakeCrowd has to come before this, because the level takes the crowd pointer as it is at
    // this moment.
    auto* levelBase = level->AddComponent<LevelBase>();
    levelBase->SetContent(crowd, nullptr);
    levelBase->Initialize();
    return levelBase;
  }

  // The main balance as saved on disk, read by a store of its own.
  static int32_t SavedMainBalance() {
    // A separate store on the same folder reads what was really written, not what the shared store
    // holds in memory. The default of -1 tells a missing entry from a saved balance of 0. The
    // escaped bytes belong to the file name and must stay as they are.
    eng::SaveStore fresh(eng::SaveStore::Shared().Folder());
    return fresh.Load<int32_t>("CURRENCY_MAIN", -1, "\xD0\xA1urrenciesData.es3");
  }
};

// One character and the log its entry must leave. The exit entry is not part of `expected`: it is
// checked apart, and an empty list means that no exit may be logged either.
struct DispatchRow {
  const char* name;
  CharacterTeam team;
  const char* fate;  // "alive", "dead" or "finished" before it walks in
  std::vector<std::string> expected;
};

TEST_F(TriggerTest, ReactionsFollowLifeThenTeamThenAny) {
  MakeCrowd({0, 0.5f, -50});
  auto* keeper = MakeCharacter("Keeper", {0, 0, -50}, CharacterTeam::Player);  // keeps the crowd alive
  const DispatchRow rows[] = {
      {"Free", CharacterTeam::None, "alive", {"alive:Free", "any:Free"}},
      {"Member", CharacterTeam::Player, "alive", {"alive:Member", "player:Member", "any:Member"}},
      {"Guard", CharacterTeam::Enemy, "alive", {"alive:Guard", "any:Guard"}},
      {"DeadMember", CharacterTeam::Player, "dead", {}},
      {"DeadGuard", CharacterTeam::Enemy, "dead", {}},
      {"Finished", CharacterTeam::Player, "finished", {}},
  };
  // The keeper takes index 0, so the character of rows[i] is characters[i + 1].
  std::vector<CustomCharacter*> characters{keeper};
  float x = 0.0f;
  // x grows before it is used, so the six wait at x = 10, 20 and so on up to 60, all at z = 20 and
  // well outside the zone around the origin.
  for (const DispatchRow& row : rows) characters.push_back(MakeCharacter(row.name, {x += 10.0f, 0, 20}, row.team));
  InitializeLevel(characters);
  auto* trigger = Zone<RecordingTrigger>("Zone", {0, 1, 0});

  // Starting from 0 again makes the same sum below send each character back to the spot it came
  // from.
  x = 0.0f;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const DispatchRow& row = rows[i];
    SCOPED_TRACE(row.name);
    CustomCharacter* c = characters[i + 1];
    // The fate is applied after the level has been initialized and before the move, so the
    // character is already dead or finished when it touches the zone.
    if (std::string(row.fate) == "dead") c->GetHealthComponent()->ForceKill();
    if (std::string(row.fate) == "finished") c->FinishCharacter();
    // Cleared after the fate is applied, so the comparison sees only what the entry itself caused.
    trigger->log.clear();
    Put(c, {0, 0, 0});
    Steps(2);
    EXPECT_EQ(trigger->log, row.expected);
    Put(c, {x += 10.0f, 0, 20});
    Steps(2);
    if (row.expected.empty()) {
      EXPECT_TRUE(trigger->log.empty());
    } else {
      // The log still holds the entry reactions here, so only its last item is compared.
      EXPECT_EQ(trigger->log.back(), std::string("exit:") + row.name);
    }
  }
}

// No sounds are set on this zone, which shows that the switch-off does not depend on one being
// played.
TEST_F(TriggerTest, AOneShotZoneSwitchesOffOnTheFirstEntryEvenWithoutSounds) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::None);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, b});
  auto* trigger = Zone<RecordingTrigger>("Zone", {0, 1, 0});
  trigger->SetShouldDisableAfterTrigger(true);

  Put(a, {0, 0, 0});
  Steps(2);
  // The collider went off in the first reaction, yet the entry ran through to the end.
  EXPECT_EQ(trigger->log, (std::vector<std::string>{"alive:A", "any:A"}));
  EXPECT_FALSE(trigger->TriggerCollider()->Enabled());
  // Half a unit from the centre is still inside the 2-unit zone, so B would have added two more
  // entries had the collider stayed on.
  Put(b, {0, 0, 0.5f});
  Steps(2);
  EXPECT_EQ(trigger->log.size(), 2u);
}

TEST_F(TriggerTest, EachCaseTakesASoundFromItsOwnList) {
  MakeCrowd({0, 0.5f, -50});
  auto* member = MakeCharacter("Member", {10, 0, 0}, CharacterTeam::Player);
  InitializeLevel({member});
  auto* trigger = Zone<RecordingTrigger>("Zone", {0, 1, 0});
  // The lists are passed in the order any, player, alive, while the sounds play in the order of
  // the reactions: alive, player, any. Distinct names make a mixed-up list visible.
  trigger->SetSounds({"any_sound"}, {"player_sound"}, {"alive_sound"});
  sounds.clear();
  Put(member, {0, 0, 0});
  Steps(2);
  EXPECT_EQ(sounds, (std::vector<std::string>{"alive_sound", "player_sound", "any_sound"}));
}

TEST_F(TriggerTest, AThrottleKeyDropsRepeatedSoundsWithinItsLockTime) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::None);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::None);
  InitializeLevel({a, b});
  auto* trigger = Zone<RecordingTrigger>("Zone", {0, 1, 0});
  trigger->SetSounds({"any_sound"}, {}, {});
  trigger->SetTriggerMulticallInfo({"zone_sound", 1.0f});
  sounds.clear();
  // Both enter in the same steps, 0.8 units apart, so the second sound request falls far inside
  // the lock time of 1.0.
  Put(a, {0, 0, 0.4f});
  Put(b, {0, 0, -0.4f});
  Steps(2);
  // Two free characters with an alive and an any reaction each give four entries. The throttle
  // holds back the repeated sound, not the reactions.
  EXPECT_EQ(trigger->log.size(), 4u);
  EXPECT_EQ(sounds, (std::vector<std::string>{"any_sound"}));
}

TEST_F(TriggerTest, TheCrowdRecruitsAFreeCharacterItRunsInto) {
  MakeCrowd({0, 0.5f, 0});
  crowd->SetStartDistanceToRecruite(2.5f);  // a zone of radius 1
  crowd->SetIncreasingRecruitRadius(0.1f);
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {0, 0, 4}, CharacterTeam::None);
  // The guard stands level with the free character and 0.8 to the side, so the moving zone comes
  // close to both and only the team decides who joins.
  auto* guard = MakeCharacter("Guard", {0.8f, 0, 4}, CharacterTeam::Enemy);
  InitializeLevel({a, free, guard});
  Steps(2);
  // The crowd starts 4 units away and its zone has a radius of 1, so nobody may have been
  // recruited yet.
  ASSERT_FALSE(crowd->HasEntity(*free));

  // Run forward (+z) until the zone reaches them.
  eng::InputInjector(eng::Input::Of(world)).PointerDown({100, 100});
  // The press gets a step of its own before the dragging event is sent, so the pointer is already
  // down when the run starts.
  Steps(1);
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  ASSERT_TRUE(world.StepUntil([&] { return crowd->HasEntity(*free); }, 100, Step));
  EXPECT_EQ(free->GetCharacterTeam(), CharacterTeam::Player);
  EXPECT_EQ(impacts, (std::vector<ImpactFeedback>{HapticSettings::Instance().AddCharacter()}));
  EXPECT_EQ(selections, (std::vector<std::string>{"Free:0.50"}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"pick_up_character"}));  // the sound settings' join sound
  // The crowd runs on past the spot, which gives the guard time to be touched. The count must then
  // be A and Free, 2 in all.
  Steps(20);
  EXPECT_FALSE(crowd->HasEntity(*guard));
  EXPECT_EQ(guard->GetCharacterTeam(), CharacterTeam::Enemy);
  EXPECT_EQ(crowd->MembersCount(), 2);
}

TEST_F(TriggerTest, ARecruitSwellsAndSettlesBackToItsOwnSizeEvenWhenPoppedTwice) {
  MakeCrowd({0, 0.5f, 0});
  auto* free = MakeCharacter("Free", {0, 0, 4}, CharacterTeam::None);
  InitializeLevel({free});
  crowd->SetRecruitPop(0.45f, 0.3f);
  eng::Node* model = free->GetNode().FindChild("Model");
  ASSERT_NE(model, nullptr);
  // A scale other than 1 shows that the pop returns to the model's own size. A pop that settled at
  // a fixed 1 would fail here.
  model->SetLocalScale(glm::vec3(1.5f));  // as a big figure's model might be
  crowd->PlayRecruitEffect(*free);
  Steps(4);  // 0.08 s: swelling
  EXPECT_GT(model->LocalScale().x, 1.6f);
  // The model is larger than 1.5 at this moment. If the second pop took the current scale as its
  // resting size, the model would stay too big after settling.
  crowd->PlayRecruitEffect(*free);  // again before the first has settled
  Steps(30);
  EXPECT_NEAR(model->LocalScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(model->LocalScale().y, 1.5f, 1e-5f);
}

TEST_F(TriggerTest, AMemberChasingATargetIsCalledBackByTheRecruitZone) {
  MakeCrowd({0, 0.5f, 0});
  crowd->SetStartDistanceToRecruite(2.5f);
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* chaser = MakeCharacter("Chaser", {0, 0, 10}, CharacterTeam::Player);
  auto* runner = MakeCharacter("Runner", {0, 0, -10}, CharacterTeam::Player);
  InitializeLevel({a, chaser, runner});
  Steps(2);
  auto far = std::make_shared<MoveTargetInfo>();
  // The level node merely serves as some target to be cleared; both members share the same target
  // info.
  far->Target = level;
  chaser->GetMoveController()->SetTarget(far);
  // The two members differ in state: one attacks, the other is on its way to the crowd. Both must
  // be called back, but the join effect depends on which state they were in.
  chaser->SetCurrentCharacterState(CharacterState::Attack);
  runner->GetMoveController()->SetTarget(far);
  runner->SetCurrentCharacterState(CharacterState::MoveToCrowd);
  // Drops the effects recorded during setup, so the list compared below holds only what the recall
  // adds.
  selections.clear();

  Put(chaser, {0, 0, 0.5f});
  Put(runner, {0, 0, -0.5f});
  Steps(1);
  for (auto* c : {chaser, runner}) {
    SCOPED_TRACE(c->GetNode().Name());
    EXPECT_EQ(c->GetMoveController()->Target(), nullptr);
    EXPECT_EQ(c->CurrentCharacterState(), CharacterState::Idle);
    EXPECT_TRUE(crowd->HasEntity(*c));
  }
  // Only the one that was running to the crowd shows the join effect again.
  EXPECT_EQ(selections, (std::vector<std::string>{"Runner:0.50"}));
  EXPECT_TRUE(impacts.empty());
}

TEST_F(TriggerTest, AMemberLeavingAnUnrecruitZoneIsLostButNeverTheLastOne) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {0, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {0.5f, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {-0.5f, 0, 0}, CharacterTeam::None);
  // The zone is placed around all three before the level starts. Moving them out later is what
  // sets it off, not their entry.
  Zone<UnrecruitTrigger>("Keep", {0, 1, 0});
  InitializeLevel({a, b, free});
  Steps(2);

  // B leaves while A is still a member, so the crowd drops from 2 to 1. The free character leaves
  // as well and simply stays without a team.
  Put(b, {10, 0, 0});
  Put(free, {-10, 0, 0});
  Steps(2);
  EXPECT_FALSE(crowd->HasEntity(*b));
  EXPECT_EQ(b->GetCharacterTeam(), CharacterTeam::None);
  EXPECT_EQ(free->GetCharacterTeam(), CharacterTeam::None);
  // The next part needs A to be the last member, so the test stops here if that is not so.
  ASSERT_EQ(crowd->MembersCount(), 1);

  Put(a, {0, 0, 10});
  Steps(2);
  EXPECT_TRUE(crowd->HasEntity(*a));
  EXPECT_EQ(a->GetCharacterTeam(), CharacterTeam::Player);
}

TEST_F(TriggerTest, MoneyPaysOnceToTheFirstMember) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {20, 0, 0}, CharacterTeam::None);
  StartLevel();
  MainMoneyHandler& money = MainMoneyHandler::Instance();
  // A balance other than zero shows that the payment is added: 5 + 15 = 20. Had both members been
  // paid, the result would be 35.
  money.AddResource(5);  // earned before
  auto* coins = Zone<MainCurrencyTrigger>("Coins", {0, 1, 0});
  coins->SetAddCurrencyValue(15);
  // The sparkle: a particle system in the scene used as the effect's source.
  eng::Node* sparkle = world.CreateNode("Sparkle", &coins->GetNode());
  auto* system = sparkle->AddComponent<eng::ParticleSystem>();
  auto* spawner = world.CreateNode("SparkleSpawner", &coins->GetNode())->AddComponent<EffectSpawner>();
  spawner->info.SceneSourceEffect = system;
  spawner->info.UseSourceTransform = false;
  coins->SetCollideEffect(spawner);

  // A free character must neither take the money nor use up the pick-up, so the node stays active
  // for the members.
  Put(free, {0, 0, 0});
  Steps(2);
  EXPECT_EQ(money.Balance(), 5);
  EXPECT_TRUE(coins->GetNode().ActiveSelf());

  // Two members in the same step: one payment, on disk by the end of the frame.
  Put(a, {0.4f, 0, 0});
  Put(b, {-0.4f, 0, 0});
  Steps(2);
  EXPECT_EQ(money.Balance(), 20);
  EXPECT_EQ(SavedMainBalance(), 20);
  EXPECT_EQ(impacts, (std::vector<ImpactFeedback>{HapticSettings::Instance().MainCurrencyFeedBack()}));
  EXPECT_FALSE(coins->GetNode().ActiveSelf());
  // One sparkle plays, outside the coin that went off.
  int playing = 0;
  // The search covers the whole world because the playing copy is not below the coin. A copy there
  // would be inactive along with its parent, and ActiveInHierarchy would leave it out. The source
  // system itself is excluded by pointer.
  for (size_t i = 0; i < world.RootCount(); ++i)
    world.Root(i)->Walk([&](eng::Node& n) {
      auto* copy = n.GetComponent<eng::ParticleSystem>();
      if (copy && copy != system && n.ActiveInHierarchy() && copy->IsPlaying()) ++playing;
    });
  EXPECT_EQ(playing, 1);
}

TEST_F(TriggerTest, APickedCoinSpinsUpAndAwayAndIsGoneAfterItsTime) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  StartLevel();
  auto* coins = Zone<MainCurrencyTrigger>("Coins", {0, 1, 0});
  coins->SetAddCurrencyValue(10);
  eng::Node* look = world.CreateNode("CoinLook", &coins->GetNode());
  look->SetActive(true);
  coins->SetFlyAway(look, 0.5f);
  // Only root nodes are searched. The original look is a child of the coin and so is not counted,
  // and the prefix match accepts a copy whose name has something added.
  auto copies = [&] {
    std::vector<eng::Node*> found;
    for (size_t i = 0; i < world.RootCount(); ++i)
      if (world.Root(i)->Name().starts_with("CoinLook")) found.push_back(world.Root(i));
    return found;
  };

  Put(a, {0, 0, 0});
  Steps(2);
  ASSERT_FALSE(coins->GetNode().ActiveSelf());
  std::vector<eng::Node*> flying = copies();
  ASSERT_EQ(flying.size(), 1u);  // outside the pick-up, which is off
  EXPECT_TRUE(flying[0]->ActiveInHierarchy());
  Steps(12);  // 0.2 s: on its way up
  // The original look did not move, so its height is the start that the flying copy is measured
  // from.
  EXPECT_GT(flying[0]->Position().y, look->Position().y + 0.5f);
  // By now more than the flight time of 0.5 has passed since the pick-up, so the copy must have
  // been removed from the world.
  Steps(30);
  EXPECT_TRUE(copies().empty());
}

TEST_F(TriggerTest, ACheckpointStoresItsLevelOnceWhenTheCrowdReachesIt) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {20, 0, 0}, CharacterTeam::None);
  LevelBase* levelBase = StartLevel();
  auto* checkpoint = Zone<CheckpointTrigger>("Checkpoint", {0, 1, 0});

  // The free character goes in first and must not store anything, or the members' entry below
  // would prove nothing.
  Put(free, {0, 0, 0});
  Steps(2);
  EXPECT_FALSE(levelBase->HasRevive());
  Put(a, {0.4f, 0, 0});
  Put(b, {-0.4f, 0, 0});
  Steps(2);
  ASSERT_TRUE(levelBase->HasRevive());
  const LevelCheckpointData* stored = levelBase->LastCheckpointData();
  // The stored data covers A, B and the free character, so it is not limited to the crowd's
  // members.
  EXPECT_EQ(stored->CharactersDatas.size(), 3u);
  ASSERT_TRUE(stored->CrowdControllerData);
  // The crowd's stored position follows the main point, not the place where the members were put.
  EXPECT_NEAR(stored->CrowdControllerData->Position.z, mainPoint->Position().z, 1e-3f);
  EXPECT_FALSE(checkpoint->GetNode().ActiveSelf());

}

}  // namespace
}  // namespace game::testing
