#include "app/GameBoot.h"

#include "engine/scene/Scene.h"

namespace app {

void BootGame(eng::Scene& scene, const Options&) {
  // The game's start-up component arrives with the level loop.
  scene.CreateNode("GameManager");
}

}  // namespace app
