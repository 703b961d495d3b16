/*
 * Puts levels together by hand in a test world and checks team lists, key cards, finish reports,
 * play time, checkpoints, the opening camera and hint paths. Characters and cards are hung under
 * the level node before Initialize, which collects the characters; later team changes reach the
 * level through the characters themselves until Dispose. For checkpoints, SaveCheckpointData takes
 * a record per character and ApplyCheckpointData builds new characters from the templates, leaving
 * the dead originals in the level's list. The fixture remembers the newest level node, so new
 * characters go under that one.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraController.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/HealthComponent.h"
#include "game/characters/WeaponController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelHintPath.h"
#include "game/levels/LevelOpeningShot.h"
#include "game/levels/LevelsManager.h"
#include "tests/game/levels/LevelsTestWorld.h"
#include "tests/game/support/CharacterBuilder.h"

namespace game::testing {
namespace {

// A placed key card as the level sees it.
class TestKeyCard : public eng::Component, public IKeyCardPlacement {
 public:
  // Red by default; a test that wants another colour changes it through the pointer returned by
  // AddComponent, before the level is initialized.
  KeyCardType type = KeyCardType::Red;
  KeyCardType CardType() const override { return type; }
};

class LevelBaseTest : public LevelsTest {
 protected:
  // Must run before AddCharacter, which parents to levelNode. A second call points levelNode at
  // the new level and leaves the earlier one in the world.
  LevelBase& MakeLevel() {
    levelNode = world.CreateNode("Level");
    return *levelNode->AddComponent<LevelBase>();
  }
  CharacterBase& AddCharacter(CharacterTeam team, glm::vec3 position = {}, float health = 10.0f) {
    // The counter is raised first, so names run Character1, Character2 and so on, distinct within
    // a test.
    auto* character =
        CharacterBuilder::Build(levelNode, "Character" + std::to_string(++characterCount), position, team);
    // The health is set here, ahead of Initialize, so that a test can give a character a value
    // that differs from the templates' and recognise it after a restore.
    character->GetHealthComponent()->SetStartHealth(health);
    return *character;
  }

  eng::Node* levelNode = nullptr;
  int characterCount = 0;
};

TEST_F(LevelBaseTest, CharactersAreFiledByTeamAtInitializeAndRefiledOnEveryChange) {
  LevelBase& level = MakeLevel();
  CharacterBase& guard = AddCharacter(CharacterTeam::Enemy);
  CharacterBase& member = AddCharacter(CharacterTeam::Player);
  CharacterBase& free = AddCharacter(CharacterTeam::None);
  {
    eng::LogCapture quiet;
    level.Initialize();
  }
  EXPECT_EQ(level.Characters().size(), 3u);
  EXPECT_EQ(level.TeamOf(CharacterTeam::Enemy), std::vector<CharacterBase*>{&guard});
  EXPECT_EQ(level.TeamOf(CharacterTeam::Player), std::vector<CharacterBase*>{&member});
  EXPECT_EQ(level.TeamOf(CharacterTeam::None), std::vector<CharacterBase*>{&free});

  // The change moves the character between the lists at once, with no frame in between, and puts
  // it behind those already there: member first, then free.
  free.SetCharacterTeam(CharacterTeam::Player);
  EXPECT_TRUE(level.TeamOf(CharacterTeam::None).empty());
  EXPECT_EQ(level.TeamOf(CharacterTeam::Player), (std::vector<CharacterBase*>{&member, &free}));
  auto players = level.GetCharacters([](CharacterBase& c) { return c.GetCharacterTeam() == CharacterTeam::Player; });
  EXPECT_EQ(players, (std::vector<CharacterBase*>{&member, &free}));

  level.Dispose();
  // After Dispose the lists are frozen, so the player list keeps its two entries although one of
  // them now has no team.
  free.SetCharacterTeam(CharacterTeam::None);  // no longer followed
  EXPECT_EQ(level.TeamOf(CharacterTeam::Player).size(), 2u);
}

TEST_F(LevelBaseTest, KeyCardsArePlacedAtTheMatchStartPickedAndAskedFor) {
  LevelBase& level = MakeLevel();
  world.CreateNode("Red1", levelNode)->AddComponent<TestKeyCard>();
  world.CreateNode("Red2", levelNode)->AddComponent<TestKeyCard>();
  world.CreateNode("Blue", levelNode)->AddComponent<TestKeyCard>()->type = KeyCardType::Blue;
  // In a card count Item1 is the number picked and Item2 the number placed, as the checks after
  // PickCard show.
  std::vector<std::pair<KeyCardType, LevelBase::CardCount>> changes;
  eng::Subscription changesHeard = level.OnKeyCardsCountChanged.Add([&](KeyCardType t, LevelBase::CardCount c) { changes.push_back({t, c}); });
  int notFound = 0, gameInfo = 0;
  eng::Subscription notFoundHeard = level.OnKeyCardNotFound.Add([&](KeyCardType) { ++notFound; });
  // The comparison adds 1 for a failed card door and 0 for other kinds of information, so the
  // total can be held against notFound.
  eng::Subscription gameInfoHeard = LevelsManager::Instance().OnGameInfo.Add([&](GameInfoType t) { gameInfo += t == GameInfoType::FailureOpenCardDoor; });
  {
    eng::LogCapture quiet;
    level.Initialize();
  }
  level.StartMatch();
  ASSERT_EQ(changes.size(), 3u);  // one announcement per placed card
  // Entry 1 belongs to the second red card, so its placed total has reached 2.
  EXPECT_EQ(changes[1].second.Item2, 2);
  level.PickCard(KeyCardType::Red);
  EXPECT_EQ(level.PickedKeyCards().at(KeyCardType::Red).Item1, 1);
  EXPECT_EQ(level.PickedKeyCards().at(KeyCardType::Red).Item2, 2);

  // The count in notFoundAfter is a running total over the asks so far, not the number raised by
  // one ask, so the order of the rows matters.
  struct Ask {
    KeyCardType type;
    int count;
    bool report;
    bool granted;
    int notFoundAfter;
  };
  // One of two red cards has been picked. Asking for two is refused both times, but the total
  // rises from 0 to 1 just for the ask that reports; green, which was not placed, brings it to 2.
  const Ask asks[] = {
      {KeyCardType::Red, 1, true, true, 0},    {KeyCardType::Red, 2, false, false, 0},
      {KeyCardType::Red, 2, true, false, 1},   {KeyCardType::Green, 1, true, false, 2},
      {KeyCardType::Red, 1, true, true, 2},  // cards are not used up by a door
  };
  for (const Ask& ask : asks) {
    SCOPED_TRACE(std::to_string(static_cast<int>(ask.type)) + " x" + std::to_string(ask.count));
    EXPECT_EQ(level.HasCard(ask.type, ask.count, ask.report), ask.granted);
    EXPECT_EQ(notFound, ask.notFoundAfter);
    // A reported refusal is raised twice, on the level and on the levels manager, so both totals
    // have to move together.
    EXPECT_EQ(gameInfo, ask.notFoundAfter);
  }
}

TEST_F(LevelBaseTest, TheFinishTypeSetDuringPlayIsReportedWhateverTheOutcome) {
  struct Case {
    bool isWin;
    std::string setType;
    std::string reported;
  };
  // An empty type leaves the choice to the outcome, "win" or "default_lose". A type that was set
  // replaces it, so row three reports "camera_lose" together with isWin true.
  const Case cases[] = {{true, "", "win"},
                        {false, "", "default_lose"},
                        {true, "camera_lose", "camera_lose"},
                        {false, "simple_lock_lose", "simple_lock_lose"}};
  for (const Case& c : cases) {
    // A new level per case, so neither the finish type nor the finish itself carries over from the
    // row before.
    LevelBase& level = MakeLevel();
    level.SetFinishType(c.setType);
    // This call must not use up the level's end: the same level reports exactly once when it
    // finishes again below with a listener in place.
    level.FinishLevel(c.isWin);  // no subscriber: nothing to report to, nothing happens
    std::vector<std::pair<bool, std::string>> reports;
    eng::Subscription heard = level.OnLevelFinished.Add([&](bool win, std::string type) { reports.push_back({win, type}); });
    level.FinishLevel(c.isWin);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, c.isWin);
    EXPECT_EQ(reports[0].second, c.reported);
  }
}

TEST_F(LevelBaseTest, PlayTimeRoundsToWholeSecondsWithHalvesToTheEvenNeighbour) {
  LevelBase& level = MakeLevel();
  EXPECT_EQ(level.PlayTime(), 0.0f);
  // One and a half seconds pass before the match starts. They must not be counted, or the values
  // below would be off.
  world.Step(3, 0.5f);
  level.StartMatch();
  struct Case {
    int halfSteps;  // half seconds of real time after the start
    float playTime;
  };
  // Half a second gives 0 and 1.5 gives 2; 12.5 goes down to 12 while 13.5 goes up to 14. Plain
  // rounding up of halves would give 1 and 13 for the first and fourth rows.
  const Case cases[] = {{1, 0.0f}, {3, 2.0f}, {24, 12.0f}, {25, 12.0f}, {26, 13.0f}, {27, 14.0f}};
  int stepped = 0;
  for (const Case& c : cases) {
    // The rows hold time since the start, so just the difference is stepped: from 1 to 3 half
    // seconds is two steps. The rows must therefore be in rising order.
    world.Step(c.halfSteps - stepped, 0.5f);
    stepped = c.halfSteps;
    EXPECT_EQ(level.PlayTime(), c.playTime) << c.halfSteps * 0.5f << " s";
  }
}

TEST_F(LevelBaseTest, ACheckpointRestoresThePlayersCharactersThatDiedSinceAsNewCharacters) {
  // The templates give 10 and 30 health and no team, so the 12 found on the restored member can
  // come from neither of them.
  folders.Write("Characters/TestCustom.prefab", R"({"name": "Custom", "components": [
      {"type": "CharacterBase", "_startCharacterTeam": "None", "_healthComponent": "", "_mainTransform": "",
       "_rootTransform": ""},
      {"type": "HealthComponent", "_startHealth": 10}]})");
  folders.Write("Characters/TestBig.prefab", R"({"name": "Big", "components": [
      {"type": "CharacterBase", "_startCharacterTeam": "None", "_healthComponent": "", "_mainTransform": "",
       "_rootTransform": ""},
      {"type": "HealthComponent", "_startHealth": 30}]})");
  LevelBase& level = MakeLevel();
  level.SetCharacterTemplates(eng::Resources::Load<eng::Template>("Characters/TestCustom.prefab").Get(),
                              eng::Resources::Load<eng::Template>("Characters/TestBig.prefab").Get());
  // Five characters cover the separate fates: a member who dies, one who lives, an idle one
  // recruited later, an enemy, and one dead before the checkpoint. Their order here fixes their
  // order in Characters().
  CharacterBase& member = AddCharacter(CharacterTeam::Player, {1, 0, 2}, 12.0f);
  CharacterBase& survivor = AddCharacter(CharacterTeam::Player, {2, 0, 2});
  CharacterBase& idle = AddCharacter(CharacterTeam::None, {3, 0, 5});
  CharacterBase& guard = AddCharacter(CharacterTeam::Enemy, {0, 0, 9});
  CharacterBase& lateRecruit = AddCharacter(CharacterTeam::None, {4, 0, 7});
  eng::LogCapture quiet;
  level.Initialize();
  EXPECT_FALSE(level.HasRevive());

  lateRecruit.GetHealthComponent()->ForceKill();  // died before the checkpoint: stays dead
  level.SaveCheckpointData();
  ASSERT_TRUE(level.HasRevive());
  // The dead late recruit has a record too; being recorded as dead is what keeps it from being
  // restored.
  ASSERT_EQ(level.LastCheckpointData()->CharactersDatas.size(), 5u);

  // After the checkpoint: the member dies, the idle one is recruited and killed, the guard dies.
  member.GetNode().SetPosition({10, 0, 10});
  member.GetHealthComponent()->ForceKill();
  // Idle had no team at the checkpoint but dies as a player's character, and that is enough to be
  // restored. The guard dies as an enemy and is not.
  idle.SetCharacterTeam(CharacterTeam::Player);
  idle.GetHealthComponent()->ForceKill();
  guard.GetHealthComponent()->ForceKill();

  level.ApplyCheckpointData();
  ASSERT_EQ(level.Characters().size(), 7u);  // two restored
  // Restored characters are added behind the five originals in the order of the records, so the
  // member's copy is at 5 and the idle one's at 6.
  CharacterBase* restoredMember = level.Characters()[5];
  CharacterBase* restoredIdle = level.Characters()[6];
  EXPECT_TRUE(restoredMember->IsAlive());
  EXPECT_EQ(restoredMember->GetNode().Position(), glm::vec3(1, 0, 2));  // where it was at the checkpoint
  EXPECT_FLOAT_EQ(restoredMember->GetHealthComponent()->StartHealth(), 12.0f);
  EXPECT_EQ(restoredMember->GetNode().Parent(), levelNode);
  // The once-idle character comes back with the template's start team, not in the crowd.
  EXPECT_EQ(restoredIdle->GetCharacterTeam(), CharacterTeam::None);
  EXPECT_EQ(restoredIdle->GetNode().Position(), glm::vec3(3, 0, 5));
  EXPECT_FALSE(guard.IsAlive());
  EXPECT_FALSE(member.IsAlive());  // the dead original stays as it is
  EXPECT_TRUE(survivor.IsAlive());
  EXPECT_TRUE(level.HasRevive());  // the checkpoint stays for a later wipe-out
  EXPECT_EQ(level.TeamOf(CharacterTeam::None).back(), restoredIdle);

  // Restoring again brings nothing back that is alive now.
  level.ApplyCheckpointData();
  EXPECT_EQ(level.Characters().size(), 9u);  // the two originals are still dead
}

// Everything a character was set up with at the checkpoint comes back on its restored copy,
// not the template's values nor the ones it had when it died.
TEST_F(LevelBaseTest, ACheckpointKeepsEveryCharacterSetting) {
  // Health, distance, angle, damage and force here differ from both sets of values used below.
  // Health, for instance, is 10 in the template, 14 at the checkpoint and 1 at death, so a wrong
  // source shows up as a wrong number.
  folders.Write("Characters/TestCustom.prefab", R"({"name": "Custom", "components": [
      {"type": "CharacterBase", "_startCharacterTeam": "None", "_healthComponent": "", "_mainTransform": "",
       "_rootTransform": "", "_autoDamageController": "", "_weaponController": ""},
      {"type": "HealthComponent", "_startHealth": 10},
      {"type": "AutoDamageController", "_distanceToAttack": 2, "_fovAngle": 90},
      {"type": "WeaponController", "_startDamageInfo": {"Damage": 1, "ForceMultiplier": 1}}]})");
  LevelBase& level = MakeLevel();
  eng::Template* custom = eng::Resources::Load<eng::Template>("Characters/TestCustom.prefab").Get();
  // One template fills both the ordinary and the big role, because size plays no part here.
  level.SetCharacterTemplates(custom, custom);
  CharacterBase& member = AddCharacter(CharacterTeam::Player, {1, 0, 2});
  auto* combat = member.GetNode().AddComponent<AutoDamageController>();
  auto* weapons = member.GetNode().AddComponent<WeaponController>();
  // SetLinks receives a whole set of links, so health and the transforms are filled in again
  // beside the two new components.
  CharacterBase::Links links;
  links.health = member.GetHealthComponent();
  links.mainTransform = links.rootTransform = &member.GetNode();
  links.autoDamage = combat;
  links.weapons = weapons;
  member.SetLinks(links);
  // The skins are compared by address, so two objects are needed and both must stay in scope until
  // the last check.
  DefaultSkinReward atCheckpoint, later;
  atCheckpoint.SetContent("striped", "Striped");
  later.SetContent("plain", "Plain");
  eng::LogCapture quiet;
  level.Initialize();

  struct Settings {
    DefaultSkinReward* skin;
    float startHealth, distance, fov, damage, force;
  };
  // Applies one set of values to the member. It runs once before the checkpoint and once after, so
  // what is restored can be told from what the member had when it died.
  auto set = [&](const Settings& s) {
    member.SetDefaultSkin(s.skin);
    member.GetHealthComponent()->SetStartHealth(s.startHealth);
    combat->SetDistanceToAttack(s.distance);
    combat->SetFovAngle(s.fov);
    DamageInfo damage;
    damage.Damage = s.damage;
    damage.ForceMultiplier = s.force;
    weapons->SetStartDamageInfo(damage);
  };
  const Settings saved{&atCheckpoint, 14.0f, 4.5f, 60.0f, 3.0f, 2.5f};
  set(saved);
  level.SaveCheckpointData();
  set({&later, 1.0f, 0.5f, 10.0f, 9.0f, 0.0f});
  member.GetHealthComponent()->ForceKill();

  level.ApplyCheckpointData();
  ASSERT_EQ(level.Characters().size(), 2u);
  // The original stays at index 0 even though it is dead; the copy follows it.
  CharacterBase& restored = *level.Characters()[1];
  ASSERT_NE(restored.GetAutoDamageController(), nullptr);
  ASSERT_NE(restored.GetWeaponController(), nullptr);
  EXPECT_EQ(restored.DefaultSkin(), saved.skin);
  EXPECT_FLOAT_EQ(restored.GetHealthComponent()->StartHealth(), saved.startHealth);
  // The copy starts at full health, 14 of 14, rather than with the health the original had left.
  EXPECT_FLOAT_EQ(restored.GetHealthComponent()->CurrentHealth(), saved.startHealth);
  EXPECT_FLOAT_EQ(restored.GetAutoDamageController()->DistanceToAttack(), saved.distance);
  EXPECT_FLOAT_EQ(restored.GetAutoDamageController()->FovAngle(), saved.fov);
  EXPECT_FLOAT_EQ(restored.GetWeaponController()->StartDamageInfo().Damage, saved.damage);
  EXPECT_FLOAT_EQ(restored.GetWeaponController()->StartDamageInfo().ForceMultiplier, saved.force);
  EXPECT_EQ(restored.GetNode().Position(), glm::vec3(1, 0, 2));

  // The record itself names its character and what it was.
  auto* record = dynamic_cast<const CharacterCheckpointData*>(level.LastCheckpointData()->CharactersDatas[0].get());
  // The record is read after the death and the restore. It still says alive, and still points at
  // the original and not at the copy, because it describes the moment of saving.
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->TargetCharacter.Get(), &member);
  EXPECT_EQ(record->Team, CharacterTeam::Player);
  EXPECT_TRUE(record->IsAlive);
  EXPECT_FALSE(record->IsBigCharacter);
}

TEST_F(LevelBaseTest, RestoringWithoutACharacterTemplateIsReported) {
  // SetCharacterTemplates is left out on purpose, so there is nothing to build a copy from. The
  // list keeps its one dead member, and the error names the setting to fill in.
  LevelBase& level = MakeLevel();
  CharacterBase& member = AddCharacter(CharacterTeam::Player);
  eng::LogCapture log;
  level.Initialize();
  level.SaveCheckpointData();
  member.GetHealthComponent()->ForceKill();
  level.ApplyCheckpointData();
  EXPECT_EQ(level.Characters().size(), 1u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "_customCharacterTemplate is not set"));
}

TEST_F(LevelBaseTest, ALevelOpensOnItsOwnShotAndGlidesIntoTheMenuPose) {
  LevelBase& level = MakeLevel();
  // Moving the level away from the origin separates the two poses: the opening shot is relative to
  // the level, (0, 0, 40) + (6, 3, -8) = (6, 3, 32), while the menu pose ends near (0, 15, -10).
  levelNode->SetPosition({0, 0, 40});
  eng::Node* rig = world.CreateNode("CameraController", levelNode);
  // The rig is inactive while the camera is added and given its poses, so it does not become
  // active without a menu pose to use.
  rig->SetActive(false);
  auto* camera = rig->AddComponent<CameraController>();
  CameraInfo menu;
  menu.Type = "MenuCamera";
  menu.PositionOffset = {0, 15, -10};
  menu.Angle = {50, 0, 0};
  menu.FollowSpeed = menu.LookSpeed = 6.0f;
  menu.switchDuration = 0.5f;
  camera->SetCameraInfos({menu});
  rig->SetActive(true);
  levelNode->AddComponent<LevelOpeningShot>()->Set({6, 3, -8}, {15, -30, 0});
  level.SetContent(nullptr, camera);
  eng::LogCapture quiet;  // no crowd in this level
  level.Initialize();
  // No crowd: the shot is taken from the level's own origin.
  EXPECT_LT(glm::distance(rig->Position(), glm::vec3(6, 3, 32)), 1e-3f);
  // Five frames is little enough that the camera must still be within 3 units of the shot. A cut
  // to the menu pose would put it more than 40 units away.
  world.Step(5);
  EXPECT_LT(glm::distance(rig->Position(), glm::vec3(6, 3, 32)), 3.0f);  // gliding, not cut
  // Far longer than the half-second switch, which leaves the smoothed follow time to close in on
  // the pose.
  world.Step(300);
  // Without a crowd to follow the menu pose is taken from the world's origin.
  EXPECT_LT(glm::distance(rig->Position(), glm::vec3(0, 15, -10)), 0.05f);
}

TEST_F(LevelBaseTest, HintPathPointsAreReadInWorldSpace) {
  eng::Node* root = world.CreateNode("Level");
  root->SetPosition({10, 0, 0});
  root->AddComponent<LevelHintPath>()->SetPoints({{0, 0, 0}, {0, 0, 30}});
  // The points are stored relative to the node, so its offset of 10 along x is added to both. A
  // node without a hint path gives an empty list rather than an error.
  EXPECT_EQ(LevelHintPath::Of(*root), (std::vector<glm::vec3>{{10, 0, 0}, {10, 0, 30}}));
  EXPECT_TRUE(LevelHintPath::Of(*world.CreateNode("Empty")).empty());
}

}  // namespace
}  // namespace game::testing
