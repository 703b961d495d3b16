/*
 * Checks the per-frame view of pointer, keys, axes and text. Tests inject events, step the world
 * one frame and then read the state, since injected events count from the next step on. Held is a
 * level that lasts across frames, while down, up, pressed and released are edges that belong to
 * one frame, and text is gathered for one frame as well. A fresh world per test or table row keeps
 * held keys from carrying over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"

namespace {

using eng::Input;
using eng::Key;

// Held is the state at the end of the frame; down and up tell what happened during it. A tap
// inside one frame thus reads held false with both edges true, and a release followed by a press
// reads all three true.
struct PointerExpect {
  bool held, down, up;
};

struct PointerCase {
  const char* name;
  // One entry per frame: what to inject before that frame.
  std::vector<std::function<void(eng::InputInjector&)>> frames;
  // Needs one entry per element of frames: the loop indexes it by frame without a bounds check.
  std::vector<PointerExpect> expect;
};

TEST(InputPointer, EdgesLastExactlyOneFrame) {
  using I = eng::InputInjector;
  auto down = [](I& i) { i.PointerDown({10, 20}); };
  auto up = [](I& i) { i.PointerUp({30, 40}); };
  auto none = [](I&) {};
  const std::vector<PointerCase> cases = {
      {"down, hold, up, idle", {down, none, up, none},
       {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
      {"press and release inside one frame", {[](I& i) { i.PointerDown({1, 1}).PointerUp({2, 2}); }, none},
       {{false, true, true}, {false, false, false}}},
      {"release then press inside one frame", {down, [](I& i) { i.PointerUp({1, 1}).PointerDown({2, 2}); }},
       {{true, true, false}, {true, true, true}}},
      {"second finger neither presses nor releases",
       {[](I& i) { i.PointerDown({1, 1}, 7); }, [](I& i) { i.PointerDown({5, 5}, 8).PointerUp({5, 5}, 8); },
        [](I& i) { i.PointerUp({1, 1}, 7); }},
       {{true, true, false}, {true, false, false}, {false, false, true}}},
      {"up without down is ignored", {up, none}, {{false, false, false}, {false, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TestWorld world;
    Input& input = Input::Of(world);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      auto injector = input.Inject();
      c.frames[f](injector);
      world.Step(1);
      SCOPED_TRACE("frame " + std::to_string(f));
      EXPECT_EQ(input.PointerHeld(), c.expect[f].held);
      EXPECT_EQ(input.PointerDown(), c.expect[f].down);
      EXPECT_EQ(input.PointerUp(), c.expect[f].up);
    }
  }
}

TEST(InputPointer, PositionFollowsPrimaryPointerAndMouseHover) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  input.Inject().PointerMove({5, 6});  // mouse hover moves the pointer
  world.Step(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 6));

  // Finger 3 becomes the primary pointer, so the move of finger 4 is ignored. The delta spans the
  // whole frame from the last hover position: (110, 190) - (5, 6) = (105, 184).
  input.Inject().PointerDown({100, 200}, 3).PointerMove({110, 190}, 3).PointerMove({999, 999}, 4);
  world.Step(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 190));
  EXPECT_EQ(input.PointerDelta(), glm::vec2(105, 184));

  world.Step(1);
  EXPECT_EQ(input.PointerDelta(), glm::vec2(0, 0));
  input.Inject().PointerUp({120, 180}, 3).PointerMove({1, 1}, 3);  // a lifted finger is gone
  world.Step(1);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(120, 180));
}

TEST(InputKeys, PressedForOneFrameAndRepeatsIgnored) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  input.Inject().KeyDown(Key::Space);
  world.Step(1);
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  EXPECT_TRUE(input.KeyPressed(Key::Space));

  input.Inject().KeyDown(Key::Space);  // a repeat while held
  world.Step(1);
  EXPECT_TRUE(input.KeyHeld(Key::Space));
  EXPECT_FALSE(input.KeyPressed(Key::Space));

  input.Inject().KeyUp(Key::Space).KeyDown(Key::E).KeyUp(Key::E);
  world.Step(1);
  EXPECT_FALSE(input.KeyHeld(Key::Space));
  EXPECT_TRUE(input.KeyReleased(Key::Space));
  EXPECT_TRUE(input.KeyPressed(Key::E));  // tapped inside one frame: pressed, not held
  EXPECT_FALSE(input.KeyHeld(Key::E));
  // None reads as not pressed even in a frame that has a real press.
  EXPECT_FALSE(input.KeyPressed(Key::None));
}

TEST(InputAxes, FromArrowsAndWasd) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  // An axis comes from whether a direction is held, not from a count of keys: A with Left stays at
  // -1, while Left with Right gives 0.
  const std::vector<Case> cases = {
      {{}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::D}, 1, 0},
      {{Key::Left}, -1, 0},
      {{Key::A}, -1, 0},
      {{Key::Up}, 0, 1},
      {{Key::W}, 0, 1},
      {{Key::Down}, 0, -1},
      {{Key::S}, 0, -1},
      {{Key::Left, Key::Right}, 0, 0},  // opposite directions cancel
      {{Key::A, Key::Left}, -1, 0},     // both bindings of one direction stay at -1
      {{Key::W, Key::D}, 1, 1},
      {{Key::Down, Key::A, Key::Q}, -1, -1},
  };
  for (const auto& c : cases) {
    eng::TestWorld world;
    Input& input = Input::Of(world);
    for (Key k : c.held) input.Inject().KeyDown(k);
    world.Step(1);
    std::string names;
    for (Key k : c.held) names += std::string(eng::KeyName(k)) + " ";
    SCOPED_TRACE(names);
    EXPECT_EQ(input.Axis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.Axis("Vertical"), c.vertical);
  }
}

TEST(InputAxes, UnknownAxisReadsZeroAndLogsOnce) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  eng::LogCapture log;
  EXPECT_EQ(input.Axis("Jump"), 0.0f);
  EXPECT_EQ(input.Axis("Jump"), 0.0f);
  // An axis may be read every frame, so the second read of the same unknown name must add nothing
  // to the log.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"Jump\""));
}

TEST(InputText, CollectsOneFrameAndSplitsWithoutCuttingCharacters) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  // 20 two-byte characters: 40 bytes, more than one event holds.
  std::string text;
  // One two-byte UTF-8 character. A split of the 40 bytes at an odd offset would cut one in half,
  // and the pieces must come back joined in order.
  for (int i = 0; i < 20; ++i) text += "\xC3\xA9";
  input.Inject().Text("ab").Text(text);
  world.Step(1);
  EXPECT_EQ(input.Text(), "ab" + text);
  world.Step(1);
  EXPECT_EQ(input.Text(), "");
}

TEST(InputFocus, ReleaseAllLetsGoOfEverythingWithEdges) {
  eng::TestWorld world;
  Input& input = Input::Of(world);
  input.Inject().PointerDown({1, 1}).KeyDown(Key::W);
  world.Step(1);
  // Releasing in a later frame than the presses keeps the edges apart: this frame shows the
  // releases alone.
  input.Inject().ReleaseAll();
  world.Step(1);
  EXPECT_FALSE(input.PointerHeld());
  EXPECT_TRUE(input.PointerUp());
  EXPECT_FALSE(input.KeyHeld(Key::W));
  EXPECT_TRUE(input.KeyReleased(Key::W));
  EXPECT_EQ(input.Axis("Vertical"), 0.0f);
}

}  // namespace
