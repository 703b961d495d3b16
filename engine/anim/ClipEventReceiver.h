#pragma once
// ClipEventReceiver: the small interface a component implements to hear the events placed
// in the clips that an Animator on its node plays. Every enabled component of the animated
// node that implements it receives every event, in component order.
//
//   class StepSounds : public eng::Component, public eng::ClipEventReceiver {
//     void OnClipEvent(const std::string& key) override { ... }
//   };
#include <string>

namespace eng {

class ClipEventReceiver {
 public:
  virtual void OnClipEvent(const std::string& key) = 0;

 protected:
  ~ClipEventReceiver() = default;
};

}  // namespace eng
