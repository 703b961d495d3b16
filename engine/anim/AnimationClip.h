#pragma once
// AnimationClip: a loaded clip asset. Float curves, each bound to a node by a path relative
// to the animated node ("" is the node itself, "Hips/Spine/Arm_L" a bone) and to a property
// of the binding registry (AnimProperties), plus events at given times that reach the
// ClipEventReceiver components of the animated node. Clips are shared, read-only data: the
// Animator that plays one keeps the per-node bindings and the playback time. Clip files end
// in ".anim" and load through Resources (Resources::Load<AnimationClip>("Anim/Run.anim")).
//
// JSON form:
//   {"name": "Run", "length": 1.0, "loop": true,
//    "curves": [{"path": "Body", "component": "Node", "property": "localPosition.y",
//                "curve": {"keys": [[0, 0], [0.5, 0.2], [1, 0]]}}],
//    "events": [{"time": 0.5, "key": "Step"}]}
// "component" defaults to "Node" (the transform and active flag); "length" defaults to the
// last key or event time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimProperties.h"
#include "engine/anim/Curve.h"
#include "engine/content/Asset.h"

namespace eng {

struct ClipCurve {
  std::string path;       // relative node path, '/'-separated; empty for the animated node
  AnimPropertyRef target; // registered property and channel
  Curve curve;
};

// The curves of a clip that drive one property of one node ("Hips/Spine" localRotation):
// the curve index of each channel, -1 for a channel the clip leaves alone. A sampled pose is
// one value per channel of each group (ClipSampleCache).
struct ClipCurveGroup {
  std::string path;
  const AnimProperty* property = nullptr;
  int curve[4] = {-1, -1, -1, -1};
  uint8_t mask = 0;            // bit c set when channel c has a curve
  bool rootPosition = false;   // the animated node's own localPosition: root motion may apply
  // All channels animated: the written value does not depend on what the node held.
  bool Full() const { return mask == (1u << property->channels) - 1u; }
};

struct ClipEvent {
  float time = 0.0f;  // seconds from the clip's start, 0..length
  std::string key;
};

class AnimationClip : public Asset {
 public:
  AnimationClip() = default;

  float Length() const { return _length; }
  bool Loop() const { return _loop; }
  const std::vector<ClipCurve>& Curves() const { return _curves; }
  // The curves gathered by node and property, in order of first appearance.
  const std::vector<ClipCurveGroup>& Groups() const { return _groups; }
  // Sorted by time; events at the same time keep their content order.
  const std::vector<ClipEvent>& Events() const { return _events; }

  // Building in code (tests, generated content).
  void SetLength(float seconds) { _length = seconds < 0.0f ? 0.0f : seconds; }
  void SetLoop(bool loop) { _loop = loop; }
  // False (and a logged error) when the property is not registered.
  bool AddCurve(std::string path, std::string_view component, std::string_view property, Curve curve);
  void AddEvent(float time, std::string key);

  // Clip-local time for a playback time that runs on from 0: wraps when looping, holds the
  // end otherwise.
  float LocalTime(double playbackTime) const;

  // Calls visit(event) for every event reached by playback time moving from `from` to `to`
  // (to >= from): events in (from, to], or [from, to] when `includeStart` (the first update
  // of a playback, so an event at 0 fires). A looping clip repeats its events every length,
  // so an event at the very end fires once per loop and never twice at a loop seam.
  template <class Visit>
  void ForEachEventBetween(double from, double to, bool includeStart, Visit&& visit) const;

  // From JSON text; `source` names the file in error messages. Bad curves and events are
  // logged with their field path and left out; the rest of the clip loads. Null only when
  // the text is not a JSON object.
  static std::unique_ptr<AnimationClip> Parse(std::string_view jsonText, std::string_view source);

 private:
  void FinishLoad(bool lengthGiven);
  void Group(size_t curveIndex);

  float _length = 0.0f;
  bool _loop = false;
  std::vector<ClipCurve> _curves;
  std::vector<ClipCurveGroup> _groups;
  std::vector<ClipEvent> _events;
};

// --- template body ---

template <class Visit>
void AnimationClip::ForEachEventBetween(double from, double to, bool includeStart, Visit&& visit) const {
  if (_events.empty() || to < from) return;
  // Both ends move by the same small amount, so consecutive windows still tile the timeline
  // while an event at 1.0 is not missed by a playback that reached 0.9999999.
  constexpr double Slack = 1e-5;
  double lo = from + Slack, hi = to + Slack;
  auto inWindow = [&](double t) { return (t > lo || (includeStart && t >= from - Slack)) && t <= hi; };
  if (!_loop || _length <= 0.0f) {
    for (const ClipEvent& e : _events)
      if (inWindow(e.time)) visit(e);
    return;
  }
  double length = _length;
  double firstCycle = std::max(0.0, std::floor((from - Slack - _events.back().time) / length));
  for (double cycle = firstCycle;; cycle += 1.0) {
    double base = cycle * length;
    if (base + _events.front().time > hi) break;
    for (const ClipEvent& e : _events)
      if (inWindow(base + e.time)) visit(e);
  }
}

}  // namespace eng
