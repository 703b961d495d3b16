/*
 * Builds clips, in code or from JSON, and maps a running playback time to a time inside the clip.
 * Both routes resolve a curve's property, append the curve and then call Group, which keeps the
 * per-node, per-property index in step with the curve list. Parse judges each curve and event
 * separately, dropping bad ones with a message, and settles the length last, because a default
 * length depends on the curves and events that were kept.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimJsonInternal.h"
#include "engine/platform/Log.h"

namespace eng {

// The lists change only after the name resolves, so a false return leaves the clip as it was. The
// length is not touched here; code that builds a clip sets it with SetLength.
bool AnimationClip::AddCurve(std::string path, std::string_view component, std::string_view property, Curve curve) {
  AnimPropertyRef target = AnimProperties::Resolve(component, property);
  if (!target) {
    Log::Error("AnimationClip '" + Name() + "': no animatable property '" +
               std::string(component.empty() ? "Node" : component) + "." + std::string(property) + "'");
    return false;
  }
  _curves.push_back({std::move(path), std::move(target), std::move(curve)});
  Group(_curves.size() - 1);
  return true;
}

// Groups store indexes into _curves rather than pointers, so they survive the vector growing. If
// curves 0 and 1 drive localPosition.x and .z of one path, they share a group with curve = {0, -1,
// 1, -1} and mask 0b101.
void AnimationClip::Group(size_t curveIndex) {
  const ClipCurve& c = _curves[curveIndex];
  auto it = std::find_if(_groups.begin(), _groups.end(), [&](const ClipCurveGroup& g) {
    return g.property == c.target.property && g.path == c.path;
  });
  if (it == _groups.end()) {
    ClipCurveGroup g;
    g.path = c.path;
    g.property = c.target.property;
    // A child's localPosition does not count: only the animated node itself can turn its position
    // curves into root motion.
    g.rootPosition = c.path.empty() && c.target.key == "Node.localPosition";
    _groups.push_back(std::move(g));
    it = _groups.end() - 1;
  }
  // A second curve for the same channel wins, as it did when each curve was written in turn.
  it->curve[c.target.channel] = static_cast<int>(curveIndex);
  // A replaced curve stays in _curves without a group pointing to it. Its bit is already set, so
  // the mask does not change.
  it->mask |= static_cast<uint8_t>(1u << c.target.channel);
}

void AnimationClip::AddEvent(float time, std::string key) {
  ClipEvent e{time, std::move(key)};
  // upper_bound lands behind events of equal time, which keeps their content order.
  // ForEachEventBetween relies on the sorting, as it takes the front and back events as the
  // earliest and latest.
  auto it = std::upper_bound(_events.begin(), _events.end(), e.time,
                             [](float t, const ClipEvent& x) { return t < x.time; });
  _events.insert(it, std::move(e));
}

// A 2 s clip at playback time 5 gives 1 when looping and 2 when not. At exactly 4 the looping clip
// gives 0, its start, not its end.
float AnimationClip::LocalTime(double playbackTime) const {
  if (playbackTime <= 0.0 || _length <= 0.0f) return 0.0f;
  if (!_loop) return playbackTime >= _length ? _length : static_cast<float>(playbackTime);
  return static_cast<float>(std::fmod(playbackTime, static_cast<double>(_length)));
}

void AnimationClip::FinishLoad(bool lengthGiven) {
  if (lengthGiven) return;
  float end = 0.0f;
  for (const ClipCurve& c : _curves) end = std::max(end, c.curve.EndTime());
  for (const ClipEvent& e : _events) end = std::max(end, e.time);
  _length = end;
}

std::unique_ptr<AnimationClip> AnimationClip::Parse(std::string_view jsonText, std::string_view source) {
  using animjson::Fail;
  const std::string src(source);
  nlohmann::json j = animjson::ParseText(jsonText, src);
  if (j.is_discarded()) return nullptr;
  if (!j.is_object()) {
    Fail(src, "a clip is a JSON object");
    return nullptr;
  }
  auto clip = std::make_unique<AnimationClip>();
  std::string name;
  if (animjson::ReadString(j, "name", src, name) && !name.empty()) {
    clip->SetName(name);
  } else {
    // The file name without folders and extension: "Characters/Run.anim" gives "Run".
    std::string_view stem = source;
    // The folders go first, so that a dot in a folder name is not taken for the start of the
    // extension.
    if (size_t slash = stem.find_last_of("/\\"); slash != std::string_view::npos) stem.remove_prefix(slash + 1);
    // A leading dot is not an extension: ".anim" stays whole instead of becoming an empty name.
    if (size_t dot = stem.rfind('.'); dot != std::string_view::npos && dot > 0) stem = stem.substr(0, dot);
    clip->SetName(std::string(stem));
  }
  float length = 0.0f;
  bool lengthGiven = j.contains("length") && animjson::ReadFloat(j, "length", src, length);
  if (lengthGiven && length < 0.0f) {
    Fail(src + ".length", "must not be negative");
    lengthGiven = false;
  }
  // A negative length may be stored here for the moment. With lengthGiven now false, FinishLoad
  // replaces it by the derived one.
  clip->_length = length;
  animjson::ReadBool(j, "loop", src, clip->_loop);

  if (j.contains("curves")) {
    const auto& curves = j["curves"];
    if (!curves.is_array()) {
      Fail(src + ".curves", "expected an array");
    } else {
      for (size_t i = 0; i < curves.size(); ++i) {
        std::string where = src + ".curves[" + std::to_string(i) + "]";
        const auto& c = curves[i];
        if (!c.is_object()) {
          Fail(where, "expected an object");
          continue;
        }
        std::string path, component, property;
        if (!animjson::ReadString(c, "path", where, path) || !animjson::ReadString(c, "component", where, component) ||
            !animjson::ReadString(c, "property", where, property))
          continue;
        if (property.empty()) {
          Fail(where + ".property", "missing");
          continue;
        }
        // Resolving here instead of through AddCurve lets the message name the curve's index in
        // the file.
        AnimPropertyRef target = AnimProperties::Resolve(component, property);
        if (!target) {
          Fail(where + ".property", "no animatable property '" + (component.empty() ? "Node" : component) + "." +
                                        property + "'");
          continue;
        }
        if (!c.contains("curve")) {
          Fail(where + ".curve", "missing");
          continue;
        }
        Curve curve;
        if (!animjson::ReadCurve(c["curve"], where + ".curve", curve)) continue;
        if (curve.Empty()) {
          Fail(where + ".curve", "has no keys");
          continue;
        }
        clip->_curves.push_back({std::move(path), std::move(target), std::move(curve)});
        clip->Group(clip->_curves.size() - 1);
      }
    }
  }
  if (j.contains("events")) {
    const auto& events = j["events"];
    if (!events.is_array()) {
      Fail(src + ".events", "expected an array");
    } else {
      for (size_t i = 0; i < events.size(); ++i) {
        std::string where = src + ".events[" + std::to_string(i) + "]";
        const auto& e = events[i];
        if (!e.is_object() || !e.contains("time") || !e.contains("key")) {
          Fail(where, "an event needs \"time\" and \"key\"");
          continue;
        }
        float time = 0.0f;
        std::string key;
        if (!animjson::ReadFloat(e, "time", where, time) || !animjson::ReadString(e, "key", where, key)) continue;
        // Both ends are allowed: with length 1, events at 0 and at 1 pass. Without a given length
        // there is no upper limit, and a late event extends the clip in FinishLoad.
        if (time < 0.0f || (lengthGiven && time > length)) {
          Fail(where + ".time", "outside the clip (0.." + std::to_string(length) + " s)");
          continue;
        }
        clip->AddEvent(time, std::move(key));
      }
    }
  }
  clip->FinishLoad(lengthGiven);
  return clip;
}

}  // namespace eng
