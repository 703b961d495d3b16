/*
 * Turns its node a little each frame by building one small rotation from the enabled axes and the
 * frame's time.
 */
#include "game/core/RotationScript.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace game {

ENG_COMPONENT(RotationScript);

void RotationScript::Describe(eng::Fields& f) {
  f("speedx", speedx);
  f("speedy", speedy);
  f("speedz", speedz);
  f("X", X);
  f("Y", Y);
  f("Z", Z);
}

void RotationScript::OnFrame() {
  float dt = GetScene().GetClock().deltaTime;
  // At 90 degrees per second, a frame of 0.02 s gives 1.8 degrees.
  glm::vec3 degrees{X ? speedx * dt : 0.0f, Y ? speedy * dt : 0.0f, Z ? speedz * dt : 0.0f};
  if (degrees == glm::vec3(0.0f)) return;
  // Same order as the engine's Euler angles: yaw, then pitch, then roll; applied locally.
  glm::quat step = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  eng::Node& node = GetNode();
  // The step multiplies on the right to turn about the node's own axes; normalizing keeps rounding
  // errors from building up over many frames.
  node.SetLocalRotation(glm::normalize(node.LocalRotation() * step));
}

}  // namespace game
