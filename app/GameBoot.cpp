#include "app/GameBoot.h"

#include "engine/scene/Scene.h"

namespace app {
namespace {

// Answers the autopilot from the level the game has loaded.
class LevelAutopilotGame : public AutopilotGame {
 public:
  std::optional<LevelView> CurrentLevel(eng::Scene&) override { return std::nullopt; }
  std::optional<LevelResult> TakeFinishedLevel(eng::Scene&) override { return std::nullopt; }
};

}  // namespace

void BootGame(eng::Scene& scene, const Options&) {
  // The game's start-up component arrives with the level loop.
  scene.CreateNode("GameManager");
}

std::unique_ptr<AutopilotGame> MakeAutopilotGame() { return std::make_unique<LevelAutopilotGame>(); }

}  // namespace app
