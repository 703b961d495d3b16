/*
 * Turns a character into a seven-segment pattern and switches the segment nodes to match, bit i of
 * the mask driving segment i.
 */
#include "game/locks/SegmentDisplay.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace game {

ENG_COMPONENT(SegmentDisplay);

void SegmentDisplay::Describe(eng::Fields& f) { f("_segments", _segments); }

unsigned SegmentDisplay::Mask(char symbol) {
  // a b c d e f g
  static constexpr unsigned Digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (symbol >= '0' && symbol <= '9') return Digits[symbol - '0'];
  if (symbol == '_') return 0x08;
  // Bit 6 is the middle segment, so a dash lights up as well.
  if (symbol == '-') return 0x40;
  return 0;
}

void SegmentDisplay::Show(char symbol) {
  _shown = symbol;
  unsigned mask = Mask(symbol);
  // Segments whose bit is clear are switched off, so nothing of the previous symbol remains; empty
  // references are skipped.
  for (size_t i = 0; i < _segments.size(); ++i)
    if (eng::Node* segment = _segments[i].Get()) segment->SetActive((mask >> i) & 1u);
}

void SegmentDisplay::SetColor(const eng::Color& color) {
  for (auto& segment : _segments)
    if (segment)
      if (auto* renderer = segment->GetComponent<eng::MeshRenderer>()) renderer->SetColor({color.r, color.g, color.b, color.a});
}

}  // namespace game
