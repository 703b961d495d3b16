// The shipped crowd template: its zones work as a whole in a small level.
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// Loads the crowd from its template and lets physics and input drive it, so characters join and
// stray by position and not by direct calls. PlaceCrowd must come first, because it fills the
// pointers the tests read; characters follow, and then the level is initialized. The second
// fixture builds on the first, uses the built figures and loads the project's physics layers for
// the length of a test.
class CrowdTemplateTest : public CrowdTest {
 protected:
  // Fills the fixture's pointers from the loaded template, finding the zone by name under the main
  // point; it does not set arrow. It returns void because the ASSERT macros need that.
  void PlaceCrowd() {
    auto crowdTemplate = eng::Resources::Load<eng::Template>("Crowd/Crowd.prefab");
    ASSERT_TRUE(crowdTemplate);
    eng::Node* node = eng::Clone(*crowdTemplate, level);
    ASSERT_NE(node, nullptr);
    crowd = node->GetComponent<CrowdController>();
    ASSERT_NE(crowd, nullptr);
    move = crowd->CrowdMoveController();
    ASSERT_NE(move, nullptr);
    mainPoint = &move->GetNode();
    input = move->GetMobileInputHandler();
    ASSERT_NE(input, nullptr);
    zone = mainPoint->FindChild("Zone");
    ASSERT_NE(zone, nullptr);
  }
};

TEST_F(CrowdTemplateTest, StartsWithItsMembersAndARingOfTheStartSize) {
  PlaceCrowd();
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-0.5f, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a, b});
  EXPECT_EQ(crowd->MembersCount(), 2);
  // Two starting members leave the start size of 4 as it is, and 0.8 * 4 = 3.2 is the ring's
  // scale.
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), 4.0f);
  EXPECT_FLOAT_EQ(zone->LocalScale().x, 3.2f);
  EXPECT_FLOAT_EQ(crowd->RadiusZoneCharacters(), 1.2f);
  EXPECT_EQ(move->GetMoveTargetInfo()->Target.Get(), mainPoint);
}

TEST_F(CrowdTemplateTest, GrowingTheRingLosesNobodyInsideTheUnrecruitSphere) {
  PlaceCrowd();
  auto* a = MakeCharacter("A", {0.8f, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-0.8f, 0, 0}, CharacterTeam::Player);
  auto* c = MakeCharacter("C", {0, 0, -0.8f}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {0, 0, 5}, CharacterTeam::None);
  InitializeLevel({a, b, c, free});
  Steps(5);
  ASSERT_EQ(crowd->MembersCount(), 3);

  // The free character walks into the ring: it joins and the ring and sphere grow.
  free->GetNode().SetPosition({0, 0, 1.0f});
  Steps(5);
  EXPECT_EQ(crowd->MembersCount(), 4);
  // One join adds one step of 0.1 to the start size of 4; the three starting members add none.
  EXPECT_FLOAT_EQ(crowd->RecruitSize(), 4.1f);
  // More steps after the growth give a wrong stray time to show, which the check right after the
  // join could miss.
  Steps(20);
  EXPECT_EQ(crowd->MembersCount(), 4);

  // One that is carried far off strays; the others stay.
  b->GetNode().SetPosition({-20, 0, 0});
  Steps(3);
  EXPECT_FALSE(crowd->HasEntity(*b));
  EXPECT_EQ(crowd->MembersCount(), 3);
}

TEST_F(CrowdTemplateTest, TheCrowdRunsWhereTheFingerDrags) {
  PlaceCrowd();
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  Steps(2);
  eng::InputInjector(eng::Input::Of(world)).PointerDown({100, 100});
  // One step lets the pointer press be read before the drag event is sent.
  Steps(1);
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  Steps(50);  // one second at 5 units per second
  EXPECT_NEAR(mainPoint->Position().z, 5.0f, 0.3f);
  EXPECT_TRUE(crowd->HasEntity(*a));
  EXPECT_NEAR(a->GetNode().Position().z, 5.0f, 1.2f);
  eng::InputInjector(eng::Input::Of(world)).PointerUp({100, 100});
  EventsManager::Instance().Send(EventKeys::GameDraggingEnd);
  Steps(1);
  // Stopped; the shipped figure still touching the main point leaves solver noise (about 1e-6).
  EXPECT_LT(glm::length(move->Velocity()), 1e-4f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The shipped crowd with the shipped character figures, under the project's physics layers.
class CrowdWithFiguresTest : public CrowdTemplateTest {
 protected:
  // The copy is taken before the project's layers are loaded, as members are initialized ahead of
  // the constructor's body. The layers are shared beyond this fixture, so the destructor puts the
  // old ones back for later tests.
  CrowdWithFiguresTest() : _savedLayers(eng::PhysicsLayers::Project()) { eng::PhysicsSettings::LoadProject(); }
  ~CrowdWithFiguresTest() override { eng::PhysicsLayers::Project() = _savedLayers; }

  CustomCharacter* Figure(glm::vec3 at, CharacterTeam team) {
    return CharacterBuilder::Build(level, "Figure", at, team);
  }

 private:
  // Held by value, since a reference would change along with the loaded settings.
  eng::PhysicsLayers _savedLayers;
};

TEST_F(CrowdWithFiguresTest, TheCrowdRunsTogetherAndRecruitsOnTheWay) {
  PlaceCrowd();
  std::vector<CustomCharacter*> members{Figure({-0.6f, 0, 0}, CharacterTeam::Player),
                                        Figure({0.6f, 0, 0}, CharacterTeam::Player),
                                        Figure({0, 0, -0.6f}, CharacterTeam::Player)};
  CustomCharacter* free = Figure({0.3f, 0, 6}, CharacterTeam::None);
  std::vector<CustomCharacter*> all = members;
  all.push_back(free);
  InitializeLevel(all);
  Steps(5);
  eng::InputInjector(eng::Input::Of(world)).PointerDown({100, 100});
  Steps(1);
  EventsManager::Instance().Send(EventKeys::GameDraggingStart);
  // The run carries the main point about 10 units, past the free figure waiting at z = 6.
  Steps(100);  // two seconds at 5 units per second

  EXPECT_TRUE(crowd->HasEntity(*free));
  EXPECT_EQ(crowd->MembersCount(), 4);
  for (CustomCharacter* c : members) {
    glm::vec3 offset = c->MainTransform()->Position() - mainPoint->Position();
    // Only the distance in the ground plane counts here; height has its own check below.
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 2.5f) << c->GetNode().Name();
    EXPECT_NEAR(c->MainTransform()->Position().y, 0.0f, 0.3f);  // on the ground
  }
}

}  // namespace
}  // namespace game::testing
