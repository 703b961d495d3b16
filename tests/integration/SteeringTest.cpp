// Steering the crowd through the real input path, from a replayed recording: the press that
// starts the level, then the finger held still, as a thumb is, trembling by a pixel or two.
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiScreen.h"
#include "game/crowd/CrowdController.h"
#include "game/crowd/CrowdMoveController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelProbe.h"
#include "game/levels/LevelsManager.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

// A finger pressed at `press`, then drifting to `hold` within the first quarter second and
// staying there, each frame off by 1 or 2 px on each axis (or still, now and then). Frames
// run at 60 per second with a longer one now and then, as a window does.
eng::InputRecording Tremor(glm::vec2 press, glm::vec2 hold, float seconds, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> offset(-2, 2);
  eng::InputRecording recording;
  recording.start.pointerPosition = press;
  recording.meta["what"] = "a still finger";
  int frames = static_cast<int>(seconds * 60.0f);
  for (int i = 0; i < frames; ++i) {
    eng::InputRecording::Frame frame;
    frame.realDeltaTime = i % 7 == 6 ? 1.0f / 30.0f : 1.0f / 60.0f;
    if (i == 0) {
      frame.events.push_back(eng::InputEvent::Pointer(eng::InputEventType::PointerDown, press));
    } else {
      float along = std::min(1.0f, static_cast<float>(i) / 15.0f);
      glm::vec2 finger = press + along * (hold - press) + glm::vec2(offset(random), offset(random));
      frame.events.push_back(eng::InputEvent::Pointer(eng::InputEventType::PointerMove, glm::round(finger)));
    }
    recording.frames.push_back(frame);
  }
  return recording;
}

class SteeringTest : public GameRunTest {
 protected:
  ~SteeringTest() override { eng::UiScreen::SetSize({1080.0f, 1920.0f}); }
};

TEST_F(SteeringTest, AStillFingerAboveThePressKeepsTheCrowdHeadingForward) {
  // The phone-shaped window of a desktop run.
  eng::UiScreen::SetSize({540.0f, 960.0f});
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameRun run;
    std::optional<LevelSnapshot> level = ProbeCurrentLevel();
    ASSERT_TRUE(level && level->WaitingForStart);
    CrowdController& crowd = *LevelsManager::Instance().CurrentLevel()->GetCrowdController();
    eng::Node& mainPoint = crowd.CrowdMoveController()->GetNode();
    eng::Node* arrow = mainPoint.FindChild("Arrow");
    ASSERT_NE(arrow, nullptr);
    float startZ = mainPoint.Position().z;

    glm::vec2 press(270.0f, 336.0f);
    ASSERT_TRUE(StartLevel(*run.world));
    eng::Input& input = eng::Input::Of(*run.world);
    // Round trip through the file format, as a recording kept on disk would be replayed.
    std::optional<eng::InputRecording> recording =
        eng::InputRecording::FromJsonLines(Tremor(press, press + glm::vec2(0.0f, 10.0f), 4.0f, seed).ToJsonLines(), "tremor");
    ASSERT_TRUE(recording);
    input.StartReplay(*recording);

    float widestTurn = 0.0f;
    bool arrowBehind = false;
    int frames = 0;
    while (std::optional<float> dt = input.ReplayNextDeltaTime()) {
      run.world->Scene::Step(*dt);
      ++frames;
      if (!ProbeCurrentLevel()->Playing) continue;
      glm::vec3 forward = mainPoint.Forward();
      widestTurn = std::max(widestTurn, glm::degrees(std::atan2(std::fabs(forward.x), forward.z)));
      if (arrow->Position().z <= mainPoint.Position().z) arrowBehind = true;
    }
    EXPECT_GT(frames, 200);
    EXPECT_LT(widestTurn, 30.0f) << "the crowd turned away from forward";
    EXPECT_FALSE(arrowBehind) << "the heading arrow flipped behind the crowd";
    EXPECT_GT(mainPoint.Position().z - startZ, 10.0f) << "the crowd did not run forward";
  }
}

}  // namespace
}  // namespace game::testing
