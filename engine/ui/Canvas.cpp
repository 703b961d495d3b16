/*
 * Converts between screen pixels and canvas units, and registers the canvas with the scene's
 * UiSystem while it is enabled. Size and both point conversions go through ScaleFactor, which
 * defers to the topmost canvas, so nested canvases share one scale. The setters and Describe keep
 * the reference resolution and the constant factor positive, because the divisions and logarithms
 * here depend on it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::SetReferenceResolution(glm::vec2 r) {
  // Written as a negated test so that NaN is refused too; the old resolution then stays in place.
  if (!(r.x > 0.0f && r.y > 0.0f)) {
    Log::Warning("Canvas::SetReferenceResolution: the resolution must be positive on '" +
                 GetNode().Path() + "'");
    return;
  }
  _referenceResolution = r;
}

void Canvas::SetMatchWidthOrHeight(float match) { _match = glm::clamp(match, 0.0f, 1.0f); }

void Canvas::SetConstantScaleFactor(float factor) {
  if (!(factor > 0.0f)) {
    Log::Warning("Canvas::SetConstantScaleFactor: the factor must be positive on '" +
                 GetNode().Path() + "'");
    return;
  }
  _constantFactor = factor;
}

bool Canvas::IsRoot() const {
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (n->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::Root() {
  Canvas* root = this;
  // Goes on past the first match, so the topmost canvas wins, not the nearest.
  for (Node* n = GetNode().Parent(); n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->Root();
  if (root != this) return root->ScaleFactor();
  if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantFactor;
  glm::vec2 screen = UiScreen::Size();
  // A 1080 x 2400 screen on a 1080 x 1920 reference gives min(1, 1.25) = 1, so the canvas is 2400
  // units high.
  if (_scaleMode == CanvasScaleMode::FitReference)
    return std::min(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
  // On a 2160 x 1920 screen with a 1080 x 1920 reference, logW is 1 and logH is 0: a match of 0
  // gives 2, 1 gives 1 and 0.5 gives about 1.41.
  float logW = std::log2(screen.x / _referenceResolution.x);
  float logH = std::log2(screen.y / _referenceResolution.y);
  return std::exp2(logW + (logH - logW) * _match);
}

glm::vec2 Canvas::Size() const { return UiScreen::Size() / ScaleFactor(); }

// Screen pixels and canvas units share the origin (bottom-left) and the y direction (up),
// as eng::Input and the cameras count them; only the scale differs.
glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const { return p / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const { return p * ScaleFactor(); }

void Canvas::OnEnabled() { GetScene().GetOrAddSystem<UiSystem>()->RegisterCanvas(*this); }
void Canvas::OnDisabled() {
  // Looks the system up without adding one, so disabling never creates a system just to leave it.
  if (auto* system = GetScene().FindSystem<UiSystem>()) system->UnregisterCanvas(*this);
}

ENG_COMPONENT(Canvas);
ENG_COMPONENT(UiRaycaster);

void Canvas::Describe(Fields& f) {
  f("_sortingOrder", _sortingOrder);
  f("_overrideSorting", _overrideSorting);
  f("_scaleMode", _scaleMode);
  f("_referenceResolution", _referenceResolution);
  f("_matchWidthOrHeight", _match);
  f("_scaleFactor", _constantFactor);
  // Loaded values go straight into the fields, past the setters, so the same limits are applied
  // again here.
  if (!f.IsLoading()) return;
  if (!(_referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f)) {
    f.Error("_referenceResolution must be positive; using 1080 x 1920");
    _referenceResolution = {1080.0f, 1920.0f};
  }
  if (!(_constantFactor > 0.0f)) {
    f.Error("_scaleFactor must be positive; using 1");
    _constantFactor = 1.0f;
  }
  _match = glm::clamp(_match, 0.0f, 1.0f);
}

}  // namespace eng
