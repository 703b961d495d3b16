#pragma once
// Puts the game into a fresh scene: the one place where the app meets the game library.
#include "app/CommandLine.h"

namespace eng {
class Scene;
}

namespace app {

void BootGame(eng::Scene& scene, const Options& options);

}  // namespace app
