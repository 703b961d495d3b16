// The shipped input pieces, loaded as a screen would place them.
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "game/crowd/ButtonPointerListener.h"
#include "game/crowd/CommonInputUiControllerFloating.h"
#include "game/crowd/CommonInputUiElement.h"
#include "game/crowd/MobileInputHandler.h"
#include "tests/game/crowd/InputTestWorld.h"

namespace game {
namespace {

using InputContentTest = testing::InputTest;

TEST_F(InputContentTest, DragAreaAndJoystickTemplatesSteerAndShowTheDrag) {
  world.GetOrAddSystem<eng::UiSystem>();
  eng::Node* screen = world.CreateNode("GameScreen");
  auto* canvas = screen->AddComponent<eng::Canvas>();
  screen->AddComponent<eng::UiRaycaster>();

  auto dragArea = eng::Resources::Load<eng::Template>("Input/DragArea.prefab");
  auto joystick = eng::Resources::Load<eng::Template>("Input/Joystick.prefab");
  ASSERT_TRUE(dragArea);
  ASSERT_TRUE(joystick);
  eng::Node* area = eng::Clone(*dragArea, screen);
  // Cloned after the drag area under the same screen, so the two overlap as siblings and the press
  // below has to get past the stick to the area.
  eng::Node* stickRoot = eng::Clone(*joystick, screen);
  ASSERT_NE(area->GetComponent<ButtonPointerListener>(), nullptr);
  auto* controller = stickRoot->GetComponent<CommonInputUiControllerFloating>();
  ASSERT_NE(controller, nullptr);
  auto* element = stickRoot->GetComponentInChildren<CommonInputUiElement>(true);
  ASSERT_NE(element, nullptr);
  EXPECT_GT(element->MaxMagnitude(), 0.0f);
  controller->Create();
  controller->Show();
  EXPECT_FALSE(element->GetNode().ActiveSelf()) << "hidden until the finger is down";

  auto* handler = world.CreateNode("Input")->AddComponent<MobileInputHandler>();
  handler->SetControlPoint(world.CreateNode("MainPoint"));

  // Given in canvas units and converted to pixels, so the press lands on the same spot of the
  // layout whatever scale the canvas uses.
  glm::vec2 press = canvas->CanvasToScreen({300, 700});
  // No drag event is raised by hand in this test. The press has to reach the drag area, whose
  // listener sends the start that both the handler and the joystick react to.
  Down(press);
  EXPECT_TRUE(handler->IsDragging()) << "the stick above does not take the press";
  EXPECT_TRUE(element->GetNode().ActiveSelf());
  // 80 px is past the dead zone and short of the distance that moves the reference point. The main
  // point is unrotated and faces +z, so a drag to the right is a turn of +90.
  Move(press + glm::vec2(80, 0));
  EXPECT_FLOAT_EQ(handler->HorizontalAxis(), 90.0f);
  EXPECT_GT(element->StickPosition().x, 0.0f);
  Up(press + glm::vec2(80, 0));
  EXPECT_FALSE(handler->IsDragging());
  EXPECT_FALSE(element->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace game
