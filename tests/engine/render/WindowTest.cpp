// The window under SDL's off-screen driver: closing, event listeners, sizes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Window.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Keeps each call in order instead of just the last value, so a pause reported twice would show up
// as an extra entry.
struct PauseProbe : Component {
  std::vector<bool> pauses;
  void OnPaused(bool paused) override { pauses.push_back(paused); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowDesc desc;
    desc.hidden = true;
    window = Window::Create(desc);
    if (!window) GTEST_SKIP() << "no window on this machine (see the log above)";
  }
  std::unique_ptr<Window> window;
};

// SetUp changes nothing but the hidden flag, so the size checked here comes from the defaults of
// WindowDesc.
TEST_F(WindowTest, DefaultsToAPortraitWindow) {
  EXPECT_EQ(window->Size(), glm::ivec2(540, 960));
  EXPECT_GE(window->PixelScale(), 1.0f);
  EXPECT_FALSE(window->ContextDescription().empty());
}

TEST_F(WindowTest, ClosingPausesTheSceneThenAsksToQuit) {
  TestWorld world;
  auto* probe = world.CreateNode("Probe")->AddComponent<PauseProbe>();
  // An ordinary call returns true, so the false after the quit event can be put down to that
  // event.
  EXPECT_TRUE(window->ProcessEvents(world));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL copies the event into its queue, so the local may be reused or go away afterwards.
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->ProcessEvents(world));
  EXPECT_TRUE(world.Paused());
  EXPECT_EQ(probe->pauses, std::vector<bool>{true});
}

TEST_F(WindowTest, ListenersSeeEveryEventUntilRemoved) {
  std::vector<uint32_t> seen;
  int id = window->AddEventListener([&](const void* e) { seen.push_back(static_cast<const SDL_Event*>(e)->type); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&key);
  window->ProcessEvents();
  // Searches instead of comparing the whole list, since the queue may hold other events too, such
  // as those from opening the window.
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<uint32_t>(SDL_KEYDOWN)), seen.end());
  window->RemoveEventListener(id);
  seen.clear();
  SDL_PushEvent(&key);
  window->ProcessEvents();
  EXPECT_TRUE(seen.empty());
}

TEST_F(WindowTest, F11TogglesFullscreen) {
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  window->ProcessEvents();
  EXPECT_TRUE(window->Fullscreen());
  SDL_PushEvent(&f11);
  window->ProcessEvents();
  EXPECT_FALSE(window->Fullscreen());
}

TEST(WindowCreateTest, NonPositiveSizeIsRefused) {
  WindowDesc desc;
  desc.width = 0;
  // Only the width is bad; the height keeps its default, so one bad side is enough.
  EXPECT_EQ(Window::Create(desc), nullptr);
}

}  // namespace
}  // namespace eng
