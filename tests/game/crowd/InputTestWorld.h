#pragma once
// A scene for the input tests: a known screen size, the input system with its injector, and
// frames of exactly one physics step each.
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/UiScreen.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game::testing {

class InputTest : public CoreTest {
 protected:
  static constexpr glm::vec2 ScreenSize{1000.0f, 2000.0f};  // the reference jumps after 200 px

  InputTest() {
    eng::UiScreen::SetSize(ScreenSize);
    input = &eng::Input::Of(world);
  }
  ~InputTest() override { eng::UiScreen::SetSize({1080.0f, 1920.0f}); }

  // One frame that runs exactly one physics step.
  void Frame(int count = 1) {
    float step = world.GetClock().fixedStep;
    for (int i = 0; i < count; ++i) world.Step(step);
  }
  void Down(glm::vec2 p) {
    input->Inject().PointerDown(p);
    Frame();
  }
  void Move(glm::vec2 p) {
    input->Inject().PointerMove(p);
    Frame();
  }
  void Up(glm::vec2 p) {
    input->Inject().PointerUp(p);
    Frame();
  }
  static void SendStart() { EventsManager::Instance().Send(EventKeys::GameDraggingStart); }
  static void SendEnd() { EventsManager::Instance().Send(EventKeys::GameDraggingEnd); }

  eng::Input* input = nullptr;
};

}  // namespace game::testing
