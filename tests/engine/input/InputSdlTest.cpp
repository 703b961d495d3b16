/*
 * Builds SDL events by hand, feeds them to the input system and checks the state one world step
 * later. Positions arrive in two units, window fractions for touch and window points for the
 * mouse, and both must end as screen pixels with y counted from the bottom. The return value of
 * the feed call tells whether an event was taken. The last test goes the other way and has the
 * input system switch SDL's text input on and off.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/InputSdl.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::Input;
using eng::Key;

// A 540x960-point window drawn at twice the density.
const eng::ScreenMetrics Metrics{540, 960, 1080, 1920};

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left. Touch id 1
// stands for a real touch device, unlike SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 5) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, and motion and button events lay out their fields differently, so the
  // type decides which member is filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST(InputSdl, TouchIsNormalisedToScreenPixels) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  auto down = Finger(SDL_FINGERDOWN, 0.25f, 0.5f);
  EXPECT_TRUE(eng::FeedSdlEvent(input, &down, Metrics));
  world.Step(1);
  EXPECT_TRUE(input.PointerDown());
  // 0.25 of 1080 pixels is 270. Half of 1920 is 960, which the flip of y leaves unchanged, so it
  // takes the move below to 0.75 to show the flip: 1920 - 1440 = 480.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 960));

  auto move = Finger(SDL_FINGERMOTION, 0.5f, 0.75f);
  auto up = Finger(SDL_FINGERUP, 0.5f, 0.75f);
  eng::FeedSdlEvent(input, &move, Metrics);
  eng::FeedSdlEvent(input, &up, Metrics);
  world.Step(1);
  EXPECT_TRUE(input.PointerUp());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 480)) << "screen y counts up from the bottom";
}

TEST(InputSdl, MouseIsScaledAndSynthesisedDuplicatesAreSkipped) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  // SDL can report a touch as a mouse event too, and the reverse. Taking both would feed one press
  // in twice, so each copy is refused by its special device id.
  auto fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  EXPECT_FALSE(eng::FeedSdlEvent(input, &fromTouch, Metrics));
  auto touchFromMouse = Finger(SDL_FINGERDOWN, 0.1f, 0.1f);
  touchFromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(eng::FeedSdlEvent(input, &touchFromMouse, Metrics));
  world.Step(1);
  EXPECT_FALSE(input.PointerDown());

  auto down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  eng::FeedSdlEvent(input, &down, Metrics);
  world.Step(1);
  EXPECT_TRUE(input.PointerDown());
  // Points times the density of 2 give (200, 400) from the top, and 1920 - 400 = 1520.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(200, 1520)) << "screen y counts up from the bottom";
}

TEST(InputSdl, KeysTextAndFocus) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  auto w = KeyEvent(SDL_KEYDOWN, SDLK_w);
  auto f5 = KeyEvent(SDL_KEYDOWN, SDLK_F5);
  auto shift = KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT);
  EXPECT_TRUE(eng::FeedSdlEvent(input, &w));
  EXPECT_TRUE(eng::FeedSdlEvent(input, &f5));
  EXPECT_FALSE(eng::FeedSdlEvent(input, &shift));  // not one of our keys
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "hi");
  eng::FeedSdlEvent(input, &text);
  world.Step(1);
  EXPECT_TRUE(input.KeyPressed(Key::W));
  EXPECT_TRUE(input.KeyPressed(Key::F5));
  EXPECT_EQ(input.Axis("Vertical"), 1.0f);
  EXPECT_EQ(input.Text(), "hi");

  auto repeat = KeyEvent(SDL_KEYDOWN, SDLK_w, 1);
  EXPECT_FALSE(eng::FeedSdlEvent(input, &repeat));
  world.Step(1);
  EXPECT_TRUE(input.KeyHeld(Key::W));
  EXPECT_FALSE(input.KeyPressed(Key::W));

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(eng::FeedSdlEvent(input, &focus));
  world.Step(1);
  EXPECT_FALSE(input.KeyHeld(Key::W));  // no key stays stuck behind another window
}

TEST(InputSdl, TouchWithoutAWindowSizeIsDropped) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  auto down = Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  down.tfinger.windowID = 12345;  // no such window
  // Without metrics the size has to come from the event's window; with none to be found the
  // fraction cannot become pixels.
  EXPECT_FALSE(eng::FeedSdlEvent(input, &down));
  world.Step(1);
  EXPECT_FALSE(input.PointerHeld());
}

}  // namespace

TEST(InputSdlTextInput, SdlTextInputFollowsWhatTheInputSystemWants) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  eng::TestWorld world;
  Input& input = Input::Of(world);
  SDL_StartTextInput();  // as SDL does by default on the desktop
  eng::ConnectSdlTextInput(input);
  // Nothing has asked for text yet, so connecting must itself switch off what SDL had on.
  EXPECT_FALSE(SDL_IsTextInputActive());
  input.SetTextInputWanted(true);
  EXPECT_TRUE(SDL_IsTextInputActive());
  input.SetTextInputWanted(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
