#include "app/Autopilot.h"

#include "engine/scene/Scene.h"

namespace app {

void Autopilot::BeforeFrame(eng::Scene&) {}

}  // namespace app
