#pragma once
// SegmentDisplay: one seven-segment cell of a lock's 3D read-out (the fingerprint lock's hints
// and entered code, the digits on its keys). Shows a digit, "_" (the bottom bar) or nothing;
// anything else shows nothing. Segments are the nodes a..g: top, upper right, lower right,
// bottom, lower left, upper left, middle.
#include <vector>

#include "engine/content/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class SegmentDisplay : public eng::Component {
 public:
  void Show(char symbol);
  char Shown() const { return _shown; }
  void SetColor(const eng::Color& color);
  void SetSegments(std::vector<eng::Ref<eng::Node>> segments) { _segments = std::move(segments); }
  // Which of a..g (bits 0..6) light for `symbol`.
  static unsigned Mask(char symbol);

  void Describe(eng::Fields& f) override;

 private:
  std::vector<eng::Ref<eng::Node>> _segments;  // a..g
  char _shown = ' ';
};

}  // namespace game
