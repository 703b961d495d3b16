// Registers the interface properties that animation clips and tweens drive (canvas group
// alpha, image colour and fill amount, rect anchored position, anchors and size) with anim's
// property registry, so anim never includes the toolkit.
#include "engine/anim/AnimProperties.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Wraps a typed getter and setter as an untyped property. Naming T at the call lets the lambdas
// there convert to plain function pointers, which only works while they capture nothing.
template <class T>
AnimProperty Property(int channels, void (*get)(T&, float*), void (*set)(T&, const float*)) {
  // `channels` must equal the number of floats both accessors touch, since they index the array
  // without a check.
  AnimProperty p;
  p.channels = channels;
  p.find = [](Node& node) -> Object* { return node.GetComponent<T>(); };
  // The cast is unchecked: `o` must be the component that `find` returned for the same T. The
  // function pointers are captured by value, so they outlive this call.
  p.get = [get](Object& o, float* v) { get(static_cast<T&>(o), v); };
  p.set = [set](Object& o, const float* v) { set(static_cast<T&>(o), v); };
  return p;
}

// Initialising this constant runs the registrations during static initialisation. The order
// between source files is not fixed, so Register must not depend on another file's globals being
// ready.
const bool Registered = [] {
  AnimProperties::Register("CanvasGroup", "alpha",
                           Property<CanvasGroup>(
                               1, [](CanvasGroup& g, float* v) { v[0] = g.Alpha(); },
                               [](CanvasGroup& g, const float* v) { g.SetAlpha(v[0]); }));
  AnimProperties::Register("Image", "color",
                           Property<Image>(
                               4,
                               [](Image& i, float* v) {
                                 // Channels run r, g, b, a, and the setter reads them back in the
                                 // same order.
                                 Color c = i.GetColor();
                                 v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                               },
                               [](Image& i, const float* v) { i.SetColor({v[0], v[1], v[2], v[3]}); }));
  // The value goes to the setter as it comes, with no clamping here.
  AnimProperties::Register("Image", "fillAmount",
                           Property<Image>(
                               1, [](Image& i, float* v) { v[0] = i.FillAmount(); },
                               [](Image& i, const float* v) { i.SetFillAmount(v[0]); }));
  AnimProperties::Register("RectTransform", "anchoredPosition",
                           Property<RectTransform>(
                               2,
                               [](RectTransform& r, float* v) {
                                 v[0] = r.AnchoredPosition().x, v[1] = r.AnchoredPosition().y;
                               },
                               [](RectTransform& r, const float* v) { r.SetAnchoredPosition({v[0], v[1]}); }));
  // Anchors, for what must travel by the parent's size (a wipe across a canvas of any width).
  AnimProperties::Register("RectTransform", "anchorMin",
                           Property<RectTransform>(
                               2, [](RectTransform& r, float* v) { v[0] = r.AnchorMin().x, v[1] = r.AnchorMin().y; },
                               [](RectTransform& r, const float* v) { r.SetAnchorMin({v[0], v[1]}); }));
  // Separate from anchorMin, so moving a rect without stretching it means driving both alike:
  // min.x from 0 to 1 with max.x from 1 to 2 shifts it by one parent width.
  AnimProperties::Register("RectTransform", "anchorMax",
                           Property<RectTransform>(
                               2, [](RectTransform& r, float* v) { v[0] = r.AnchorMax().x, v[1] = r.AnchorMax().y; },
                               [](RectTransform& r, const float* v) { r.SetAnchorMax({v[0], v[1]}); }));
  AnimProperties::Register("RectTransform", "sizeDelta",
                           Property<RectTransform>(
                               2, [](RectTransform& r, float* v) { v[0] = r.SizeDelta().x, v[1] = r.SizeDelta().y; },
                               [](RectTransform& r, const float* v) { r.SetSizeDelta({v[0], v[1]}); }));
  // The value only gives the constant something to hold; the calls above are the point.
  return true;
}();

}  // namespace

}  // namespace eng
