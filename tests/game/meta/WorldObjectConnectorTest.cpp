// World-object connectors and their markers: where a marker goes for a projected point, a
// marker following a real camera, the controller keeping one marker per target as targets
// come and go and the screen hides, the bonus level filing its targets, and the common
// level's tutorial widget.
#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include <gtest/gtest.h>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/common/CommonLevel.h"
#include "game/levels/common/CommonLevelTutorualUiComponent.h"
#include "game/meta/bonus/BonusCommonLevel.h"
#include "game/meta/markers/WorldObjectConnector.h"
#include "game/meta/markers/WorldObjectConnectorUi.h"
#include "tests/game/meta/MetaTestWorld.h"

namespace game::testing {

// A marker that notes its disposal, so the order markers are taken down in can be read.
class JournalMarker : public WorldObjectConnectorUiElementBase<WorldObjectConnectorTransformTarget> {
 public:
  // One list for the whole process: it is created on the first call and outlives each test, so the
  // fixture's constructor clears it before a test reads it.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void Initialize(WorldObjectConnectorTransformTarget* target) override {
    WorldObjectConnectorUiElementBase::Initialize(target);
    Journal().push_back("init:" + target->GetNode().Name());
  }
  // The entry is written before the base runs, so the name does not depend on what the base does
  // to Target(). A marker with no target is journalled as "dispose:-".
  void Dispose() override {
    Journal().push_back("dispose:" + (Target() ? Target()->GetNode().Name() : std::string("-")));
    WorldObjectConnectorUiElementBase::Dispose();
  }
};
ENG_COMPONENT(JournalMarker);

namespace {

// The body is empty on purpose: the tests drive the base controller's own logic, and the marker
// type alone makes that logic leave a journal.
class JournalMarkers : public WorldObjectConnectorUiControllerBase<WorldObjectConnectorTransformTarget, JournalMarker> {};

// With a 540 by 960 screen and a border of 60, the inner rectangle runs from 60 to 480 across and
// from 60 to 900 up. A point counts as on screen strictly inside it: x = 61 follows, x = 60 is
// already offscreen.
TEST(PlaceMarker, PinsOffscreenTargetsInsideTheBorderWithAnArrowTowardsThem) {
  const glm::vec2 size(540, 960);
  struct Row {
    const char* what;
    glm::vec3 projected;
    bool canBeOffscreen;
    glm::vec2 screen;
    bool offscreen;
    float arrow;
  };
  // On the border the pinned point equals the projected one, which leaves no direction to point
  // in, so the arrow is expected at 0. Behind the camera (negative z) the projected height is
  // ignored and the marker sits at 960 / 2 = 480. The sign of x picks the side: 400 goes left to
  // 60 with the arrow at 180, while -50 and 0 go right to 480 with the arrow at 0.
  const Row rows[] = {
      {"on screen", {200, 300, 10}, true, {200, 300}, false, 0},
      {"just inside the left border", {61, 300, 10}, true, {61, 300}, false, 0},
      {"exactly on the left border", {60, 300, 10}, true, {60, 300}, true, 0},
      {"exactly on the right border", {480, 300, 10}, true, {480, 300}, true, 0},
      {"exactly on the bottom border", {200, 60, 10}, true, {200, 60}, true, 0},
      {"exactly on the top border", {200, 900, 10}, true, {200, 900}, true, 0},
      {"behind, projected right: pinned left at mid-height", {400, 100, -5}, true, {60, 480}, true, 180},
      {"behind, projected left: pinned right at mid-height", {-50, 100, -5}, true, {480, 480}, true, 0},
      {"behind, projected on the middle line: pinned right", {0, 100, -5}, true, {480, 480}, true, 0},
      {"never offscreen: follows", {900, 300, 10}, false, {900, 300}, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const MarkerPlacement p = PlaceMarker(row.projected, size, 60.0f, row.canBeOffscreen);
    EXPECT_EQ(p.offscreen, row.offscreen);
    EXPECT_FLOAT_EQ(p.screen.x, row.screen.x);
    EXPECT_FLOAT_EQ(p.screen.y, row.screen.y);
    EXPECT_NEAR(p.arrowDegrees, row.arrow, 1e-3f);
  }
}

// The arrow is measured from the pinned point to the projected one, not from the middle of the
// screen, so the degrees in the table are exact just for directions along an axis. For the others
// the expected angle is worked out from the placement itself.
TEST(PlaceMarker, TheArrowAngleRunsFrom0To360CounterClockwiseFromTheRight) {
  const glm::vec2 size(540, 960);
  const glm::vec2 centre(270, 480);
  struct Row {
    glm::vec2 direction;
    float degrees;
  } rows[] = {{{1, 0}, 0},      {{1, 1}, 45},     {{0, 1}, 90},     {{-1, 1}, 135},
              {{-1, 0}, 180},   {{-1, -1}, 225},  {{0, -1}, 270},   {{1, -1}, 315},
              {{1, -0.2f}, 349}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.degrees);
    // Far off along the direction from the middle, so the clamped point lies on that line.
    const glm::vec2 far = centre + 5000.0f * row.direction;
    const MarkerPlacement p = PlaceMarker(glm::vec3(far, 10.0f), size, 60.0f, true);
    ASSERT_TRUE(p.offscreen);
    // The range is half open: a direction slightly below the right must come out just under 360,
    // not as a small negative angle.
    EXPECT_GE(p.arrowDegrees, 0.0f);
    EXPECT_LT(p.arrowDegrees, 360.0f);
    const glm::vec2 toward = far - p.screen;
    // atan2 answers from -180 to 180, so adding 360 and taking the remainder brings it into 0 to
    // 360. For direction (1, -0.2) the far point is (5270, -520), pinned at (480, 60); the
    // difference (4790, -580) gives about -6.9, which becomes 353.1.
    const float expected = std::fmod(glm::degrees(std::atan2(toward.y, toward.x)) + 360.0f, 360.0f);
    EXPECT_NEAR(p.arrowDegrees, expected, 1e-3f);
    // Along an axis the pinned point stays level with the middle, so the table's angle holds. On a
    // diagonal it does not: (1, 1) leads to (5270, 5480), pinned at (480, 900), and the difference
    // (4790, 4580) points at about 43.7 degrees, not 45.
    if (row.direction.x == 0 || row.direction.y == 0) {
      EXPECT_NEAR(p.arrowDegrees, row.degrees, 1e-3f);
    }
  }
}

// A level with one transform connector of the default type, targets in the world, a camera at
// the origin looking along +Z, and a pixel-for-pixel canvas for the markers.
class ConnectorTest : public MetaTest {
 protected:
  // The UI screen and the camera's target get the same size, so projected points and marker
  // positions share one pixel space. The level is left uninitialised: tests first fill its
  // connectors and targets, and one checks the controller before any level is current.
  ConnectorTest() {
    eng::UiScreen::SetSize({540, 960});
    JournalMarker::Journal().clear();
    world.GetOrAddSystem<eng::UiSystem>();
    eng::Node* eye = world.CreateNode("Camera");
    camera = eye->AddComponent<eng::Camera>();
    camera->SetMain(true);
    camera->SetTargetSize({540, 960});

    levelNode = world.CreateNode("Level");
    level = levelNode->AddComponent<BonusCommonLevel>();
    connector = world.CreateNode("Connector", levelNode)->AddComponent<TransformWorldObjectConnector>();
    level->_worldObjectConnectors.emplace_back(connector);

    eng::Node* canvasNode = world.CreateNode("Screen");
    auto* canvas = canvasNode->AddComponent<eng::Canvas>();
    // At a constant scale of 1 a canvas unit is one pixel, which lets the tests compare
    // AnchoredPosition() directly with screen coordinates.
    canvas->SetScaleMode(eng::CanvasScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(1.0f);
    root = world.CreateNode("Markers", canvasNode);
    root->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  }
  // The current level is reached through a static call, so one left behind could show up in the
  // next test. The check is needed because some tests end with no current level. The world belongs
  // to the base fixture and is still alive here.
  ~ConnectorTest() override {
    if (CommonLevel::Current()) CommonLevel::Current()->Dispose();
  }

  // Creates the target under the level's node but does not register it; the test decides whether
  // it reaches a connector through AddTarget or through the level's own list.
  WorldObjectConnectorTransformTarget* Target(const std::string& name, glm::vec3 at) {
    eng::Node* node = world.CreateNode(name, levelNode);
    node->SetPosition(at);
    return node->AddComponent<WorldObjectConnectorTransformTarget>();
  }

  // A marker template under the markers' root: a moved rectangle, an arrow and a visible dot.
  template <class Marker>
  Marker* MarkerTemplate() {
    eng::Node* node = world.CreateNode("Marker", root);
    auto* rect = node->AddComponent<eng::RectTransform>();
    // Both anchors sit in the bottom left corner of the stretched root, so the anchored position
    // counts from the screen's origin, as projected points do.
    rect->SetAnchors({0, 0}, {0, 0});
    eng::Node* arrow = world.CreateNode("Arrow", node);
    auto* arrowRect = arrow->AddComponent<eng::RectTransform>();
    eng::Node* dot = world.CreateNode("Dot", node);
    dot->AddComponent<eng::RectTransform>();
    auto* marker = node->AddComponent<Marker>();
    marker->_targetPoint = rect;
    marker->_arrowPoint = arrowRect;
    marker->_borderSize = 60.0f;
    // The arrow hangs on the offscreen switch and the dot on the activity switch, so a test can
    // tell "pinned" from "shown" separately.
    marker->_offscreenSwicher.enabledObjects.emplace_back(arrow);
    marker->_activitySwitcher.enabledObjects.emplace_back(dot);
    return marker;
  }

  // The template and the root are set before Create(), and Show() is left to the test. The
  // template lives under the same root as the markers but is not one of them: it appears neither
  // in Elements() nor in the journal.
  template <class Controller, class Marker>
  Controller* MakeController() {
    auto* controller = root->AddComponent<Controller>();
    controller->_elementTemplate = &MarkerTemplate<Marker>()->GetNode();
    controller->_targetsRoot = root;
    controller->Create();
    return controller;
  }

  eng::Camera* camera = nullptr;
  eng::Node* levelNode = nullptr;
  BonusCommonLevel* level = nullptr;
  TransformWorldObjectConnector* connector = nullptr;
  eng::Node* root = nullptr;
};

TEST_F(ConnectorTest, TheControllerKeepsOneMarkerPerTargetAndTakesThemDownLastFirstOnHide) {
  WorldObjectConnectorTransformTarget* a = Target("A", {0, 0, 10});
  WorldObjectConnectorTransformTarget* b = Target("B", {1, 0, 10});
  connector->AddTarget(a);
  connector->AddTarget(b);
  level->Initialize();
  auto* controller = MakeController<JournalMarkers, JournalMarker>();

  controller->Show();
  ASSERT_EQ(controller->Connector(), connector);
  ASSERT_EQ(controller->Elements().size(), 2u);
  EXPECT_EQ(controller->Elements()[0]->Target(), a);
  EXPECT_EQ(controller->Elements()[1]->Target(), b);
  EXPECT_TRUE(controller->Elements()[0]->GetNode().ActiveSelf());

  // A target added while the screen shows gets its marker at once.
  WorldObjectConnectorTransformTarget* c = Target("C", {2, 0, 10});
  connector->AddTarget(c);
  ASSERT_EQ(controller->Elements().size(), 3u);
  EXPECT_EQ(controller->Elements()[2]->Target(), c);

  // A removed target's marker is disposed and destroyed; the others stay.
  eng::Ref<JournalMarker> bMarker = controller->Elements()[1];
  connector->RemoveTarget(b);
  world.Step(1);
  EXPECT_FALSE(bMarker);
  ASSERT_EQ(controller->Elements().size(), 2u);
  EXPECT_EQ(controller->Elements()[0]->Target(), a);
  EXPECT_EQ(controller->Elements()[1]->Target(), c);
  // Removing a target the connector does not hold touches no marker.
  connector->RemoveTarget(b);
  EXPECT_EQ(controller->Elements().size(), 2u);

  // Hiding takes the rest down, last first, and stops listening.
  std::vector<eng::Ref<JournalMarker>> rest(controller->Elements().begin(), controller->Elements().end());
  controller->Hide();
  world.Step(1);
  EXPECT_TRUE(controller->Elements().empty());
  EXPECT_EQ(controller->Connector(), nullptr);
  for (const auto& marker : rest) EXPECT_FALSE(marker);
  // The connector changes while no one listens: from A, C it goes to A, C, B and then to C, B. The
  // controller must not react, and the journal below must gain no entry from it.
  connector->AddTarget(b);
  connector->RemoveTarget(a);
  EXPECT_TRUE(controller->Elements().empty());
  // B goes first because it was removed on its own; Hide() then takes down the remaining A and C
  // from the back, so C comes before A.
  const std::vector<std::string> expected = {"init:A", "init:B", "init:C", "dispose:B", "dispose:C", "dispose:A"};
  EXPECT_EQ(JournalMarker::Journal(), expected);

  // Shown again: markers for what the connector holds now.
  controller->Show();
  ASSERT_EQ(controller->Elements().size(), 2u);
  EXPECT_EQ(controller->Elements()[0]->Target(), c);
  EXPECT_EQ(controller->Elements()[1]->Target(), b);
}

TEST_F(ConnectorTest, WithoutALevelOrItsConnectorTypeTheControllerShowsNothing) {
  connector->AddTarget(Target("A", {0, 0, 10}));
  auto* controller = MakeController<TransformWorldObjectConnectorUiController, TransformWorldObjectConnectorUiElement>();
  controller->Show();  // no level initialised yet
  EXPECT_TRUE(controller->Elements().empty());
  controller->Hide();

  level->Initialize();
  // No connector of the level has this type, so the lookup comes back empty although a level is
  // now current and its default connector holds a target.
  controller->_type = "Elsewhere";
  controller->Show();
  EXPECT_EQ(controller->Connector(), nullptr);
  EXPECT_TRUE(controller->Elements().empty());
  controller->Hide();

  // The base common level answers no connector at all.
  auto* plain = world.CreateNode("Plain")->AddComponent<CommonLevel>();
  EXPECT_EQ(plain->GetWorldObjectConnector(WorldObjectConnectorTypes::Default), nullptr);
  EXPECT_EQ(plain->GetWorldObjectConnector<TransformWorldObjectConnector>(WorldObjectConnectorTypes::Default), nullptr);
  EXPECT_EQ(level->GetWorldObjectConnector<TransformWorldObjectConnector>(WorldObjectConnectorTypes::Default), connector);
}

TEST_F(ConnectorTest, AMarkerFollowsItsTargetThroughTheCameraAndPinsWhenItLeaves) {
  WorldObjectConnectorTransformTarget* target = Target("A", {0, 0, 10});
  connector->AddTarget(target);
  level->Initialize();
  auto* controller = MakeController<TransformWorldObjectConnectorUiController, TransformWorldObjectConnectorUiElement>();
  controller->Show();
  ASSERT_EQ(controller->Elements().size(), 1u);
  TransformWorldObjectConnectorUiElement* marker = controller->Elements()[0].Get();
  eng::Node* arrow = marker->GetNode().FindChild("Arrow");
  auto* point = marker->GetNode().GetComponent<eng::RectTransform>();

  // Straight ahead: on screen in the middle at once, no arrow, shown.
  EXPECT_FALSE(marker->IsOffscreen());
  EXPECT_TRUE(marker->IsShown());
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_NEAR(point->AnchoredPosition().x, 270.0f, 0.5f);
  EXPECT_NEAR(point->AnchoredPosition().y, 480.0f, 0.5f);

  // Behind the camera: pinned at mid-height on the side opposite its projection.
  target->GetNode().SetPosition({3, 0, -10});
  // The side depends on the sign of the projected x, so it is read from the camera instead of
  // being assumed from the target's world position.
  const glm::vec3 projected = camera->WorldToScreenPoint(target->WorldObjectPosition());
  ASSERT_LT(projected.z, 0.0f);
  const float pinnedX = projected.x > 0.0f ? 60.0f : 480.0f;
  // A factor of 1 carries the marker all the way in a single step; a smaller one would leave it
  // between the old place and the pinned one when it is checked.
  marker->_positionLerpFactor = 1.0f;
  world.Step(1);
  EXPECT_TRUE(marker->IsOffscreen());
  EXPECT_TRUE(marker->IsShown());
  EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_NEAR(point->AnchoredPosition().x, pinnedX, 0.5f);
  EXPECT_NEAR(point->AnchoredPosition().y, 480.0f, 0.5f);
  EXPECT_NEAR(arrow->LocalEulerAngles().z, projected.x > 0.0f ? 180.0f : 0.0f, 1e-2f);

  // Back in front: the arrow is gone and turned back.
  target->GetNode().SetPosition({0, 0, 10});
  world.Step(1);
  EXPECT_FALSE(marker->IsOffscreen());
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_NEAR(arrow->LocalEulerAngles().z, 0.0f, 1e-3f);

  // Nearer than its hiding distance an on-screen marker hides; a destroyed target hides it too.
  marker->_distanceToHideTarget = 20.0f;
  world.Step(1);
  EXPECT_FALSE(marker->IsShown());
  marker->_distanceToHideTarget = 0.0f;
  world.Step(1);
  EXPECT_TRUE(marker->IsShown());
  // RemoveTarget is not called here, so the marker itself has to cope with a target that has
  // vanished.
  world.Destroy(&target->GetNode());
  world.Step(2);
  EXPECT_FALSE(marker->IsShown());
}

TEST_F(ConnectorTest, TheBonusLevelFilesItsTargetsAndACollectedPickupTakesItsTargetOff) {
  auto* coins = world.CreateNode("Coins", levelNode)->AddComponent<TransformWorldObjectConnector>();
  // The type is set before the level's Initialize(), which matches the listed targets to
  // connectors by type.
  coins->_type = BonusLevelTargetTypes::Coins;
  level->_worldObjectConnectors.emplace_back(coins);
  WorldObjectConnectorTransformTarget* finish = Target("Finish", {0, 0, 40});
  WorldObjectConnectorTransformTarget* coin = Target("Coin", {0, 0, 20});
  eng::Node* pickup = world.CreateNode("Money", &coin->GetNode());
  // An entry names the connector type, the target and the pickup whose collection ends it. The
  // finish has no pickup, so nothing takes it off later.
  level->_connectorTargets.push_back({WorldObjectConnectorTypes::Default, finish, nullptr});
  level->_connectorTargets.push_back({BonusLevelTargetTypes::Coins, coin, pickup});
  level->_connectorTargets.push_back({"Unknown", coin, nullptr});  // logged and left out

  level->Initialize();
  EXPECT_EQ(connector->Level(), level);
  ASSERT_EQ(connector->CurrentTargets().size(), 1u);
  EXPECT_EQ(connector->CurrentTargets()[0], finish);
  ASSERT_EQ(coins->CurrentTargets().size(), 1u);
  EXPECT_EQ(coins->CurrentTargets()[0], coin);

  // With the pickup still active, two steps must leave the coin in place, so the later removal can
  // be put down to the deactivation.
  world.Step(2);
  EXPECT_EQ(coins->CurrentTargets().size(), 1u);
  std::vector<WorldObjectConnectorTransformTarget*> removed;
  // The handler writes to a local list by reference. The list is declared before the subscription
  // and is therefore destroyed after it.
  eng::Subscription watch = coins->OnTargetRemoved.Add([&](WorldObjectConnectorTransformTarget* t) { removed.push_back(t); });
  pickup->SetActive(false);  // collected
  world.Step(1);
  EXPECT_TRUE(coins->CurrentTargets().empty());
  EXPECT_EQ(removed, std::vector<WorldObjectConnectorTransformTarget*>{coin});
  // The pickup stays inactive, yet another step must not report the same target a second time.
  world.Step(1);
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_EQ(connector->CurrentTargets().size(), 1u);  // the finish stays
}

TEST_F(ConnectorTest, TheTutorialWidgetShowsExactlyTheCurrentLevelsTutorial) {
  eng::Node* screen = world.CreateNode("TutorialScreen");
  auto* widget = screen->AddComponent<CommonLevelTutorualUiComponent>();
  // The default type is listed twice, so the first row also checks that the widget switches on
  // each matching entry, not just the first: objects 0 and 3.
  const char* types[] = {LevelTutorialTypes::Default, LevelTutorialTypes::EightInput, LevelTutorialTypes::TapInput,
                         LevelTutorialTypes::Default};
  std::vector<eng::Node*> objects;
  for (const char* type : types) {
    objects.push_back(world.CreateNode(std::string(type) + "Hint", screen));
    widget->_levelTutorialInfos.push_back({type, objects.back()});
  }
  struct Row {
    const char* levelTutorial;  // nullptr: no common level played
    std::vector<bool> on;
  } rows[] = {
      {LevelTutorialTypes::Default, {true, false, false, true}},
      {LevelTutorialTypes::EightInput, {false, true, false, false}},
      {LevelTutorialTypes::TapInput, {false, false, true, false}},
      {LevelTutorialTypes::None, {false, false, false, false}},
      {nullptr, {false, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.levelTutorial ? row.levelTutorial : "no level");
    // Everything is switched on before each row, so an object found off was turned off by this
    // Show() and not left off by the row before.
    for (eng::Node* object : objects) object->SetActive(true);
    if (row.levelTutorial) {
      // The type is set before Initialize() makes the level current. The last row disposes the
      // level instead, which leaves the widget with no current level, and it must then hide its
      // hints.
      level->_tutorialType = row.levelTutorial;
      level->Initialize();
    } else {
      level->Dispose();
    }
    widget->Show();
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->ActiveSelf(), row.on[i]) << i;
  }
}

}  // namespace
}  // namespace game::testing
