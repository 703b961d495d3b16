#pragma once
// How big an element wants to be, for layout groups and size fitters: minimum, preferred
// and flexible sizes per axis (canvas units; flexible is a weight for sharing spare room).
// Components that know their content size (texts, images, layout groups) implement
// LayoutSource; a LayoutElement overrides any of the figures, or takes its node out of
// layout. Measuring is a pure read of the current state: nothing is moved.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class Node;

struct LayoutSizes {
  glm::vec2 min{0.0f};
  glm::vec2 preferred{0.0f};
  glm::vec2 flexible{0.0f};
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Raises the figures to what this component needs (several sources on a node: the largest).
  virtual void MeasureLayout(LayoutSizes& sizes) = 0;
};

class LayoutElement : public Component {
 public:
  static constexpr float Unset = -1.0f;
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool on) { _ignoreLayout = on; }
  void Describe(Fields& f) override;
  // Unset (-1) leaves a figure to the node's sources.
  glm::vec2 minSize{Unset};
  glm::vec2 preferredSize{Unset};
  glm::vec2 flexibleSize{Unset};

 private:
  bool _ignoreLayout = false;
};

// The node's figures from its sources and its LayoutElement; preferred is at least min.
LayoutSizes MeasureLayout(const Node& node);
// Whether a layout group places this child (active, and not ignoring layout).
bool TakesPartInLayout(const Node& node);

}  // namespace eng
