#pragma once
// Puts the game into a fresh scene: the one place where the app meets the game library.
#include <memory>

#include "app/Autopilot.h"
#include "app/CommandLine.h"

namespace eng {
class Scene;
}

namespace app {

void BootGame(eng::Scene& scene, const Options& options);
// Levels in the shipped content, tutorial and regular (0 when it cannot be loaded).
int ShippedLevelCount();
// The autopilot's view of the running game.
std::unique_ptr<AutopilotGame> MakeAutopilotGame();

}  // namespace app
