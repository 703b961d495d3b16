#pragma once
// The character's ragdoll: the rigid bodies of its bones, held kinematic while alive (they
// follow the animated bones) and released to physics by Kill(), so the body falls as one
// (the bones are joined). Owned by the character's node; started by the character.
// Must not know: why the character died.
#include "engine/content/Fields.h"
#include <vector>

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
  // Every bone becomes physical.
  void Kill();

  const std::vector<eng::Ref<eng::RigidBody>>& Rigidbodies() const { return _rigidbodies; }

  void Describe(eng::Fields& f) override { f("_character", _character); }

 private:
  void KeepBonesOutOfTheBody() const;

  eng::Ref<CharacterBase> _character;
  std::vector<eng::Ref<eng::RigidBody>> _rigidbodies;
};

}  // namespace game
