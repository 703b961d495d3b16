// Doors, key cards and cages as placed from their shipped templates: a key-card door that
// refuses and then opens, a cage whose prisoners run to the crowd, and a checkpoint that puts
// doors and cards back.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/triggers/FreeCharacters.h"
#include "game/triggers/KeyCardDoorTrigger.h"
#include "game/triggers/KeyCardUiController.h"
#include "game/triggers/KeyCardUiElement.h"
#include "game/triggers/PickUpKeyCardTrigger.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// A test places its doors, cards and cages first, then calls StartLevel(), and then moves
// characters with Walk(). The handlers added in StartLevel() write down what the level reports, so
// tests can check both the state of a door and the events it caused.
class DoorTest : public CrowdTest {
 protected:
  DoorTest() { world.GetOrAddSystem<eng::AnimationSystem>(); }

  // The level over everything placed so far; the match started, so the cards are counted.
  LevelBase* StartLevel() {
    levelBase = level->AddComponent<LevelBase>();
    levelBase->SetContent(crowd, nullptr);
    // Both handlers are added before the level is initialized, so changes during its start are
    // recorded as well. A test that counts changes should compare with a value taken earlier and
    // not with zero.
    notFound = levelBase->OnKeyCardNotFound.Add([this](KeyCardType type) { missing.push_back(type); });
    counted = levelBase->OnKeyCardsCountChanged.Add([this](KeyCardType, LevelBase::CardCount) { ++countChanges; });
    {
      // The capture lasts only for this block, so messages logged after the start are not caught
      // by it.
      eng::LogCapture quiet;  // no camera in these levels
      levelBase->Initialize();
    }
    levelBase->StartMatch();
    Steps(2);
    return levelBase;
  }
  // Walks a character to a point and lets the contacts settle.
  void Walk(CharacterBase* c, glm::vec3 at) {
    // This sets the position and passes through nothing on the way, so a character can go from one
    // trigger to another without touching what lies between.
    c->GetNode().SetPosition(at);
    Steps(2);
  }
  // Item1 is the number of cards picked and Item2 the number placed in the level.
  LevelBase::CardCount Red() const { return levelBase->PickedKeyCards().at(KeyCardType::Red); }
  static bool BlockerOn(eng::Node* door) {
    // The blocker's collider is what bars the way, so enabled means shut.
    return door->FindChild("Blocker")->GetComponent<eng::Collider>()->Enabled();
  }

  LevelBase* levelBase = nullptr;
  std::vector<KeyCardType> missing;
  int countChanges = 0;
  // Declared after the list and the counter that the handlers write to. Members are destroyed in
  // reverse order, so the subscriptions go first.
  eng::Subscription notFound;
  eng::Subscription counted;
};

TEST_F(DoorTest, AKeyCardDoorRefusesUntilEnoughCardsArePickedThenOpensOnce) {
  // The crowd starts far from the cards and the door, so only the moves of character A set
  // anything off.
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* card1 = Place("Triggers/KeyCardRed.prefab", {20, 0, 0});
  eng::Node* card2 = Place("Triggers/KeyCardRed.prefab", {30, 0, 0});
  eng::Node* door = Place("Triggers/KeyCardDoorRed.prefab", {0, 0, 0});
  ASSERT_TRUE(card1 && card2 && door);
  auto* trigger = door->FindChild("Trigger")->GetComponent<KeyCardDoorTrigger>();
  // Asking for two cards makes the door refuse after the first pick-up and open after the second.
  trigger->SetOpenConditions({{KeyCardType::Red, 2}});
  StartLevel();
  EXPECT_EQ(Red().Item1, 0);
  EXPECT_EQ(Red().Item2, 2);

  Walk(a, {20, 0, 0});
  EXPECT_EQ(Red().Item1, 1);
  EXPECT_FALSE(card1->ActiveSelf());
  EXPECT_EQ(impacts.back(), HapticSettings::Instance().KeyCardFeedBack());

  // This point lies in front of the door and inside its trigger. With 1 of 2 red cards, the entry
  // is refused, heard as a locked door and reported once.
  Walk(a, {0, 0, -1.6f});
  EXPECT_FALSE(trigger->IsOpened());
  EXPECT_TRUE(BlockerOn(door));
  EXPECT_EQ(sounds.back(), "door_locked");
  EXPECT_EQ(missing, std::vector<KeyCardType>{KeyCardType::Red});

  Walk(a, {30, 0, 0});
  EXPECT_EQ(Red().Item1, 2);
  // The trip to the second card took A out of the trigger, so this counts as a new entry and the
  // conditions are tested again, now with 2 of 2.
  Walk(a, {0.5f, 0, -1.8f});
  EXPECT_TRUE(trigger->IsOpened());
  EXPECT_FALSE(BlockerOn(door));
  EXPECT_EQ(sounds.back(), "door_open");
  EXPECT_TRUE(door->FindChild("LampOpen")->ActiveSelf());
  EXPECT_FALSE(door->FindChild("LampClosed")->ActiveSelf());
  // Still the one report from the refusal: a successful opening adds none.
  EXPECT_EQ(missing.size(), 1u);
  Steps(40);
  // A closed leaf sits at x = -1.125, so a value below -3 means that it has slid well aside.
  EXPECT_LT(door->FindChild("Leaves/LeafLeft")->LocalPosition().x, -3.0f);  // slid open
  EXPECT_EQ(Red().Item1, 2);  // cards are not used up

  size_t heard = sounds.size();
  // A has to leave first, because standing in the trigger would not be a new entry and the check
  // would prove nothing.
  Walk(a, {10, 0, -40});
  Walk(a, {0, 0, -1.6f});
  EXPECT_EQ(sounds.size(), heard);  // an open door ignores entries
}

TEST_F(DoorTest, APlainDoorOpensAtOnce) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* plain = Place("Triggers/Door.prefab", {-20, 0, 0});
  StartLevel();
  Walk(a, {-20, 0, -1.6f});
  EXPECT_TRUE(plain->FindChild("Trigger")->GetComponent<OpenDoorTrigger>()->IsOpened());
  EXPECT_EQ(sounds.back(), "door_open");
}

struct ConditionRow {
  const char* name;
  std::vector<OpenKeyCardInfo> conditions;
  bool opens;
  std::vector<KeyCardType> reported;  // colours the door reported missing
};

TEST_F(DoorTest, ConditionsAreTestedInOrderAndTheFirstMissingColourIsReported) {
  MakeCrowd({0, 0.5f, -50});
  Place("Triggers/KeyCardRed.prefab", {20, 0, 0});
  Place("Triggers/KeyCardGreen.prefab", {30, 0, 0});
  eng::Node* door = Place("Triggers/KeyCardDoorRed.prefab", {0, 0, 0});
  auto* trigger = door->FindChild("Trigger")->GetComponent<KeyCardDoorTrigger>();
  StartLevel();
  // One red card is picked and the green one is left lying, so each row below is tested against
  // red 1, green 0 and no blue.
  levelBase->PickCard(KeyCardType::Red);
  // In the row with green before red both conditions fail, since green has 0 of 1 and red 1 of 2,
  // yet only green is reported because testing stops at the first failure. An empty list has
  // nothing to fail, so the door opens.
  const ConditionRow rows[] = {
      {"none", {}, true, {}},
      {"one red, picked", {{KeyCardType::Red, 1}}, true, {}},
      {"two red", {{KeyCardType::Red, 2}}, false, {KeyCardType::Red}},
      {"green before red", {{KeyCardType::Green, 1}, {KeyCardType::Red, 2}}, false, {KeyCardType::Green}},
      {"blue, none placed", {{KeyCardType::Blue, 1}}, false, {KeyCardType::Blue}},
  };
  LevelsManager& manager = LevelsManager::Instance();
  size_t gameInfo = 0;
  // The comparison adds 1 for the card-door message and 0 for any other kind, so other messages do
  // not disturb the count.
  eng::Subscription info = manager.OnGameInfo.Add([&](GameInfoType t) { gameInfo += t == GameInfoType::FailureOpenCardDoor; });
  for (const ConditionRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Both records are emptied for each row, so a report from an earlier row cannot pass for one
    // of this row.
    missing.clear();
    gameInfo = 0;
    trigger->SetOpenConditions(row.conditions);
    EXPECT_EQ(trigger->CanOpen(), row.opens);
    EXPECT_EQ(missing, row.reported);
    EXPECT_EQ(gameInfo, row.reported.size());  // the game screen says why, once
  }
  // The debug flag opens every key-card door without asking for cards.
  manager.SetDebug(true);
  missing.clear();
  // Neither condition is met, with 1 of 2 red and no blue, so only the debug flag can make the
  // door open.
  trigger->SetOpenConditions({{KeyCardType::Red, 2}, {KeyCardType::Blue, 1}});
  EXPECT_TRUE(trigger->CanOpen());
  EXPECT_TRUE(missing.empty());
}

TEST_F(DoorTest, ACageFreesItsLivingPrisonersWhoRunToTheCrowdAndJoinIt) {
  MakeCrowd({0, 0.5f, -12});
  auto* a = MakeCharacter("A", {0.5f, 0, -12}, CharacterTeam::Player);
  eng::Node* cage = Place("Triggers/Cage.prefab", {0, 0, 0});
  ASSERT_TRUE(cage);
  auto* trigger = cage->FindChild("Trigger")->GetComponent<FreeCharacters>();
  ASSERT_EQ(trigger->Prisoners().size(), 2u);
  StartLevel();
  CustomCharacter* kept = trigger->Prisoners()[0].Get();
  CustomCharacter* killed = trigger->Prisoners()[1].Get();
  ASSERT_TRUE(kept && killed);
  // Prisoners have no team until the cage opens, and then they become players and run to the
  // crowd.
  EXPECT_EQ(kept->GetCharacterTeam(), CharacterTeam::None);
  auto* roof = cage->FindChild("Roof")->GetComponent<eng::RigidBody>();
  EXPECT_TRUE(roof->IsKinematic());
  // The crowd's zone reaching through the bars takes no prisoner in.
  mainPoint->SetPosition({0, 0.5f, 0});
  Steps(20);
  EXPECT_FALSE(crowd->HasEntity(*kept));
  EXPECT_FALSE(crowd->HasEntity(*killed));
  mainPoint->SetPosition({0, 0.5f, -12});
  Steps(2);

  Walk(a, {0, 0, -2.7f});
  EXPECT_TRUE(trigger->IsOpened());
  // The roof is held in place as a kinematic body while the cage is shut. Opening hands it over to
  // the physics.
  EXPECT_FALSE(roof->IsKinematic());
  EXPECT_EQ(sounds.back(), "cage_open");
  for (CustomCharacter* prisoner : {kept, killed}) {
    EXPECT_EQ(prisoner->GetCharacterTeam(), CharacterTeam::Player);
    EXPECT_EQ(prisoner->CurrentCharacterState(), CharacterState::MoveToCrowd);
  }
  // A returns to the crowd, and one prisoner is killed after being freed but before arriving, to
  // show that the dead do not join.
  a->GetNode().SetPosition({0.5f, 0, -12});
  killed->GetHealthComponent()->ForceKill();
  // Waits at most 300 steps and stops as soon as the prisoner has joined. If he never does, the
  // check after the loop fails instead of the test hanging.
  for (int i = 0; i < 300 && !crowd->HasEntity(*kept); ++i) Steps(1);
  EXPECT_TRUE(crowd->HasEntity(*kept));
  // Extra time in which the killed prisoner would have arrived had he still been running.
  Steps(100);
  EXPECT_FALSE(crowd->HasEntity(*killed));
}

TEST_F(DoorTest, ACheckpointPutsBackDoorsCardsAndCagesAsTheyWereThen) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, -40}, CharacterTeam::Player);
  eng::Node* before = Place("Triggers/KeyCardRed.prefab", {20, 0, 0});
  eng::Node* after = Place("Triggers/KeyCardRed.prefab", {30, 0, 0});
  eng::Node* openedBefore = Place("Triggers/Door.prefab", {-20, 0, 0});
  eng::Node* redDoor = Place("Triggers/KeyCardDoorRed.prefab", {0, 0, 0});
  eng::Node* cage = Place("Triggers/Cage.prefab", {40, 0, 20});
  StartLevel();
  auto* cageTrigger = cage->FindChild("Trigger")->GetComponent<FreeCharacters>();
  CustomCharacter* prisoner = cageTrigger->Prisoners()[0].Get();
  // The places of the prisoner and the roof are noted while the cage is shut, to be compared after
  // the checkpoint is applied.
  glm::vec3 prisonerAt = prisoner->GetNode().Position();
  glm::vec3 roofAt = cage->FindChild("Roof")->Position();

  // Before the checkpoint one red card is picked and the plain door is opened. Both have to
  // survive the return.
  Walk(a, {20, 0, 0});
  Walk(a, {-20, 0, -1.6f});
  levelBase->SaveCheckpointData();

  // After the checkpoint come the second card, the red door and the cage. The cage stands at z =
  // 20, so 17.3 is the same 2.7 in front of it as in the cage test above.
  Walk(a, {30, 0, 0});
  Walk(a, {0, 0, -1.6f});
  Walk(a, {40, 0, 17.3f});
  // A leaves the triggers before the checkpoint is applied, so standing in one cannot open a door
  // or the cage again straight away.
  Walk(a, {10, 0, -40});
  Steps(60);
  ASSERT_TRUE(redDoor->FindChild("Trigger")->GetComponent<KeyCardDoorTrigger>()->IsOpened());
  ASSERT_TRUE(cageTrigger->IsOpened());
  ASSERT_EQ(Red().Item1, 2);
  // Makes sure the prisoner really has moved. Otherwise finding him at his old place later would
  // prove nothing.
  ASSERT_GT(glm::length(prisoner->GetNode().Position() - prisonerAt), 0.5f);

  // Taken just before the return, because the two pick-ups have already raised the counter. Going
  // from 2 cards back to 1 must add exactly one change.
  int changesBefore = countChanges;
  levelBase->ApplyCheckpointData();
  Steps(2);
  EXPECT_EQ(Red().Item1, 1);
  EXPECT_EQ(countChanges, changesBefore + 1);  // the counter hears the count go back
  EXPECT_FALSE(before->ActiveSelf());           // picked before: stays picked
  EXPECT_TRUE(after->ActiveSelf());             // picked after: lies there again
  auto* red = redDoor->FindChild("Trigger")->GetComponent<KeyCardDoorTrigger>();
  EXPECT_FALSE(red->IsOpened());
  EXPECT_TRUE(BlockerOn(redDoor));
  EXPECT_TRUE(redDoor->FindChild("LampClosed")->ActiveSelf());
  // -1.125 is where the leaf rests when shut, so the door has to be back in place and not merely
  // marked as closed.
  EXPECT_NEAR(redDoor->FindChild("Leaves/LeafLeft")->LocalPosition().x, -1.125f, 1e-3f);
  EXPECT_TRUE(openedBefore->FindChild("Trigger")->GetComponent<OpenDoorTrigger>()->IsOpened());
  EXPECT_FALSE(BlockerOn(openedBefore));
  // The cage stands again with its prisoner inside, and opens again at the next entry.
  EXPECT_FALSE(cageTrigger->IsOpened());
  EXPECT_TRUE(cage->FindChild("Roof")->GetComponent<eng::RigidBody>()->IsKinematic());
  EXPECT_NEAR(glm::length(cage->FindChild("Roof")->Position() - roofAt), 0.0f, 1e-3f);
  if (!crowd->HasEntity(*prisoner)) {
    EXPECT_EQ(prisoner->GetCharacterTeam(), CharacterTeam::None);
    EXPECT_TRUE(CagedCharacter::IsCaged(*prisoner));
    EXPECT_NEAR(glm::length(prisoner->GetNode().Position() - prisonerAt), 0.0f, 0.05f);
  }
  // The door keeps the condition from its template here, and the single card left after the return
  // is enough for it.
  Walk(a, {0.5f, 0, -1.8f});
  EXPECT_TRUE(red->IsOpened());  // the card picked before the checkpoint still counts
}

// The counters of one level: one per colour placed, counting, bouncing on a pick-up, shaking
// when a door refuses. Each counter's shake ends with its own animation, so two counters
// shaking at different times end at different times.
TEST_F(DoorTest, CardCountersCountBounceAndEachShakeEndsOnItsOwn) {
  MakeCrowd({0, 0.5f, -50});
  Place("Triggers/KeyCardRed.prefab", {20, 0, 0});
  Place("Triggers/KeyCardRed.prefab", {30, 0, 0});
  Place("Triggers/KeyCardBlue.prefab", {40, 0, 0});
  eng::Node* hud = Place("Triggers/KeyCardCounters.prefab", {0, 0, 0});
  ASSERT_TRUE(hud);
  StartLevel();
  auto* counters = hud->GetComponent<KeyCardUiController>();
  // The counters are tied to the level only once it has started and its cards are counted, and
  // from then on they can show how many were placed.
  counters->SetLevel(levelBase);
  counters->Show();
  KeyCardUiElement* red = counters->CounterOf(KeyCardType::Red);
  KeyCardUiElement* blue = counters->CounterOf(KeyCardType::Blue);
  ASSERT_TRUE(red && blue);
  // No green card was placed, so there is no counter for green and the answer is null.
  EXPECT_EQ(counters->CounterOf(KeyCardType::Green), nullptr);
  // Each counter shows its colour's card.
  auto card = [](KeyCardUiElement* e) { return e->GetNode().FindChild("Card/Icon")->GetComponent<eng::Image>(); };
  EXPECT_TRUE(card(red)->GetSprite());
  EXPECT_NE(card(red)->GetColor().r, card(blue)->GetColor().r);
  // The two checks compare the tints: the red icon differs from the blue one and has more red than
  // blue in it.
  EXPECT_GT(card(red)->GetColor().r, card(red)->GetColor().b);
  EXPECT_EQ(red->ShownText(), "0/2");
  EXPECT_FALSE(red->IsBouncing());
  levelBase->PickCard(KeyCardType::Red);
  EXPECT_EQ(red->ShownText(), "1/2");
  EXPECT_TRUE(red->IsBouncing());
  EXPECT_EQ(blue->ShownText(), "0/1");
  auto* redRect = red->GetNode().GetComponent<eng::RectTransform>();
  auto* blueRect = blue->GetNode().GetComponent<eng::RectTransform>();
  // Positions further down have a smaller y, so the blue counter lies more than 100 units below
  // the red one.
  EXPECT_LT(blueRect->AnchoredPosition().y, redRect->AnchoredPosition().y - 100.0f);  // stacked, not overlapping

  // Two red cards are asked for and one is picked, so the level reports a refusal and the red
  // counter starts to shake.
  levelBase->HasCard(KeyCardType::Red, 2, true);
  Steps(10);  // 0.2 s into the red shake (0.4 s long)
  levelBase->HasCard(KeyCardType::Blue, 1, true);
  EXPECT_TRUE(red->IsShaking());
  EXPECT_TRUE(blue->IsShaking());
  // A step is 0.02 s. Red has now had 25 steps, or 0.5 s, which is past its 0.4 s, while blue has
  // had 15 steps, or 0.3 s, and is still shaking.
  Steps(15);  // red's shake has ended, blue's has not
  EXPECT_FALSE(red->IsShaking());
  EXPECT_TRUE(blue->IsShaking());
  // Blue reaches 30 steps, or 0.6 s, and has ended as well.
  Steps(15);
  EXPECT_FALSE(blue->IsShaking());

  counters->Hide();
  // The level does count this second red card, but the hidden counter keeps the text it had when
  // Hide() was called.
  levelBase->PickCard(KeyCardType::Red);
  EXPECT_EQ(red->ShownText(), "1/2");  // hidden: no longer follows
}

}  // namespace
}  // namespace game::testing
