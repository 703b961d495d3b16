#pragma once
// Keeps a body's speed within limits: every physics step its velocity or angular velocity
// is shortened to each limit it exceeds, keeping the direction. Used on props that explosions
// and pushes would otherwise throw out of the level.
#include <cstdint>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class RigidBody;
}

namespace game {

class RigidbodyClamper : public eng::Component {
 public:
  enum class ClampType : int32_t { Velocity = 0, AngularVelocity = 1 };
  struct ClampInfo {
    ClampType Type = ClampType::Velocity;
    float Limit = 0.0f;  // units per second, or radians per second for the angular velocity
    void Describe(eng::Fields& f) {
      f("Type", Type);
      f("Limit", Limit);
    }
  };

  void SetContent(eng::RigidBody* body, std::vector<ClampInfo> infos);

  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnPhysicsStep() override;

 private:
  std::vector<ClampInfo> _clampInfos;
  eng::Ref<eng::RigidBody> _rigidbody;  // the body on this node when content names none
};

}  // namespace game

template <>
struct eng::EnumNames<game::RigidbodyClamper::ClampType> {
  static constexpr eng::EnumName<game::RigidbodyClamper::ClampType> Items[] = {
      {"Velocity", game::RigidbodyClamper::ClampType::Velocity},
      {"AngularVelocity", game::RigidbodyClamper::ClampType::AngularVelocity}};
};
