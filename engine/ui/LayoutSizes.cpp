/*
 * Gathers a node's layout figures by letting each enabled source raise them from zero, then
 * applying the overrides of an enabled LayoutElement.
 */
#include "engine/ui/LayoutSizes.h"

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiFieldsInternal.h"

namespace eng {

bool TakesPartInLayout(const Node& node) {
  // Looks at the node's own flag, not its parents', so children of a hidden group can still be
  // measured.
  if (!node.ActiveSelf()) return false;
  auto* element = node.GetComponent<LayoutElement>();
  return !(element && element->Enabled() && element->IgnoreLayout());
}

LayoutSizes MeasureLayout(const Node& node) {
  LayoutSizes sizes;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (!c->Enabled() || !c->IsAlive()) continue;
    if (auto* source = dynamic_cast<LayoutSource*>(c)) source->MeasureLayout(sizes);
  }
  // Applied after the sources and by assignment, so an element can lower a figure as well as raise
  // it. Zero is a real override; negative values are skipped.
  if (auto* e = node.GetComponent<LayoutElement>(); e && e->Enabled()) {
    for (int axis = 0; axis < 2; ++axis) {
      if (e->minSize[axis] >= 0.0f) sizes.min[axis] = e->minSize[axis];
      if (e->preferredSize[axis] >= 0.0f) sizes.preferred[axis] = e->preferredSize[axis];
      if (e->flexibleSize[axis] >= 0.0f) sizes.flexible[axis] = e->flexibleSize[axis];
    }
  }
  // Comes last so it also covers overrides: minimum 80 with preferred 50 gives preferred 80.
  sizes.preferred = glm::max(sizes.preferred, sizes.min);
  return sizes;
}

ENG_COMPONENT(LayoutElement);

void LayoutElement::Describe(Fields& f) {
  f("_ignoreLayout", _ignoreLayout);
  f("_minSize", minSize);
  f("_preferredSize", preferredSize);
  f("_flexibleSize", flexibleSize);
}

}  // namespace eng
