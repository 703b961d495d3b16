#pragma once
// The character's ragdoll: the rigid bodies of its bones, held kinematic while alive (they
// follow the animated bones) and released to physics by Kill(), so the body falls as one
// (the bones are joined). Owned by the character's node; started by the character.
//
// While the character lives its bones are kept out of the physics world (a crowd costs what
// its capsules cost): a hit found against the character's main capsule names its body part
// through NearestBone, from the animated pose. Something that needs real bone contacts while
// the character lives asks for them with SetBonesWanted; a bone that reports its own contacts
// (a collision entity that sends them) stays in anyway. Kill() brings every bone in at once,
// dynamic and moving with the body, so the ragdoll falls from the next physics step.
// Must not know: why the character died, what hits it.
#include "engine/content/Fields.h"
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RigidBody;
}

namespace game {

class CharacterBase;

class RagdollControllerBase : public eng::Component {
 public:
  // Collects the bodies of the character's root bone and its active children, all kinematic.
  virtual void Initialize();
  virtual void Dispose() {}
  // Every bone becomes physical, in the world, with the main body's velocity.
  void Kill();

  // The bone whose collider lies nearest to the world point, or nullptr without bones. Ties
  // go to the bone collected first (the root). Works whether the bones are in the world or not.
  eng::RigidBody* NearestBone(const glm::vec3& worldPoint) const;
  // Bones in the physics world while alive (kinematic, following the animation); off by default.
  void SetBonesWanted(bool wanted);
  bool BonesWanted() const { return _bonesWanted; }

  const std::vector<eng::Ref<eng::RigidBody>>& Rigidbodies() const { return _rigidbodies; }

  void Describe(eng::Fields& f) override { f("_character", _character); }

 private:
  void KeepBonesOutOfTheBody() const;

  eng::Ref<CharacterBase> _character;
  std::vector<eng::Ref<eng::RigidBody>> _rigidbodies;
  bool _bonesWanted = false;
  bool _killed = false;
};

}  // namespace game
