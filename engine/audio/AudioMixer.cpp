/*
 * Keeps a tree of volume groups and a table of parameter names that reach into it. _groups owns
 * the groups in creation order, while parents, children and exposed parameters are raw pointers
 * into that list. Saving flattens the tree into entry records, and OnLoaded rebuilds it from them
 * through FindGroup, AddGroup and ExposeVolume. A parent's record must come before its children's,
 * which creation order gives because AddGroup needs an existing parent.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"
#include "engine/content/Fields.h"
#include "engine/platform/Log.h"

namespace eng {

ENG_ASSET(AudioMixer);

std::string AudioMixerGroup::Path() const {
  return _parent ? _parent->Path() + "/" + Name() : Name();
}

void AudioMixerGroup::SetVolumeDb(float db) {
  // Tested before the clamp, because std::clamp would let NaN through.
  if (std::isnan(db)) {
    Log::Error("AudioMixerGroup " + Path() + ": volume NaN dB refused");
    return;
  }
  _volumeDb = std::clamp(db, SilenceDb, MaxVolumeDb);
}

float AudioMixerGroup::ChainGain() const {
  float gain = 1.0f;
  // Gains multiply where decibels would add: -6 dB under a Master at -6 dB gives about 0.5 x 0.5 =
  // 0.25, or -12 dB. The walk stops early once a silent group makes the product 0.
  for (const AudioMixerGroup* g = this; g && gain > 0.0f; g = g->_parent) gain *= DbToGain(g->_volumeDb);
  return gain;
}

AudioMixer::AudioMixer() {
  SetName("Mixer");
  auto master = std::make_unique<AudioMixerGroup>();
  master->SetName(std::string(MasterName));
  master->_mixer = this;
  // Master must stay at index 0: Master() returns the front of the list, and OnLoaded keeps just
  // that element.
  _groups.push_back(std::move(master));
}

AudioMixer::~AudioMixer() = default;

std::string AudioMixer::Where() const {
  return "AudioMixer " + (ResourcePath().empty() ? Name() : ResourcePath());
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  if (!parent) parent = &Master();
  // Groups are linked by raw pointers, so a tree spanning two mixers would dangle when one of them
  // is destroyed.
  if (&parent->Mixer() != this) {
    Log::Error(Where() + ": group " + name + " cannot have a parent in another mixer");
    return nullptr;
  }
  auto group = std::make_unique<AudioMixerGroup>();
  group->SetName(std::move(name));
  group->_mixer = this;
  group->_parent = parent;
  parent->_children.push_back(group.get());
  _groups.push_back(std::move(group));
  return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
  // A slash selects comparison with full paths, so "Master/Music" matches one place in the tree
  // while "Music" matches the first group of that name anywhere.
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  for (const auto& g : _groups)
    if (isPath ? g->Path() == nameOrPath : g->Name() == nameOrPath) return g.get();
  return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
  if (&group.Mixer() != this) {
    Log::Error(Where() + ": cannot expose " + parameter + " for a group of another mixer");
    return false;
  }
  // GetFloat serves as the duplicate test; an optional holding 0 dB still counts as true.
  if (parameter.empty() || GetFloat(parameter)) {
    Log::Error(Where() + ": parameter \"" + parameter + "\" is empty or already exposed");
    return false;
  }
  _exposed.push_back({std::move(parameter), &group});
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  for (auto& e : _exposed)
    if (e.parameter == parameter) {
      // Checked here as well as in SetVolumeDb, which returns nothing, so the caller can be told.
      // An out-of-range level still succeeds: 50 is stored as 20.
      if (std::isnan(db)) {
        Log::Error(Where() + ": " + std::string(parameter) + " = NaN dB refused");
        return false;
      }
      e.group->SetVolumeDb(db);
      return true;
    }
  Log::Error(Where() + ": no exposed parameter \"" + std::string(parameter) + "\"");
  return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  for (auto& e : _exposed)
    if (e.parameter == parameter) return e.group->VolumeDb();
  return std::nullopt;
}

void AudioMixer::GroupEntry::Describe(Fields& f) {
  f("_name", _name);
  f("_parent", _parent);
  f("_volume", _volume);
}

void AudioMixer::ExposedEntry::Describe(Fields& f) {
  f("_parameter", _parameter);
  f("_group", _group);
}

void AudioMixer::Describe(Fields& f) {
  if (f.IsSaving()) {
    // Save what the mixer holds now, whichever way it was built.
    _groupEntries.clear();
    // Parents are written as paths, so equally named groups under different parents stay apart.
    for (size_t i = 1; i < _groups.size(); ++i)
      _groupEntries.push_back({_groups[i]->Name(), _groups[i]->Parent()->Path(), _groups[i]->VolumeDb()});
    _exposedEntries.clear();
    for (auto& e : _exposed) _exposedEntries.push_back({e.parameter, e.group->Path()});
  }
  f("_groups", _groupEntries);
  f("_exposed", _exposedEntries);
}

void AudioMixer::OnLoaded() {
  // Rebuild the tree from the loaded entries; a bad entry is reported and skipped, so the rest
  // of the mixer still works.
  _exposed.clear();
  // Destroys every group except Master, so the raw pointers to them in _exposed and in Master's
  // child list have to be dropped too.
  _groups.resize(1);
  Master()._children.clear();
  Master()._volumeDb = 0.0f;
  for (size_t i = 0; i < _groupEntries.size(); ++i) {
    const auto& entry = _groupEntries[i];
    const std::string field = "_groups[" + std::to_string(i) + "]";
    if (entry._name.empty()) {
      Log::Error(Where() + ": " + field + "._name: a group needs a name");
      continue;
    }
    // An entry named Master with an explicitly empty parent sets the root's volume instead of
    // adding a group.
    if (entry._name == MasterName && entry._parent.empty()) {
      Master().SetVolumeDb(entry._volume);
      continue;
    }
    AudioMixerGroup* parent = FindGroup(entry._parent);
    if (!parent) {
      Log::Error(Where() + ": " + field + "._parent: no earlier group \"" + entry._parent + "\"; " +
                 entry._name + " is left out");
      continue;
    }
    // AddGroup cannot return null here, since FindGroup searched this same mixer.
    AddGroup(entry._name, parent)->SetVolumeDb(entry._volume);
  }
  for (size_t i = 0; i < _exposedEntries.size(); ++i) {
    const auto& entry = _exposedEntries[i];
    AudioMixerGroup* group = FindGroup(entry._group);
    if (!group) {
      Log::Error(Where() + ": _exposed[" + std::to_string(i) + "]._group: no group \"" + entry._group + "\"");
      continue;
    }
    // Empty or repeated parameter names are logged and refused by ExposeVolume, and the loop goes
    // on.
    ExposeVolume(entry._parameter, *group);
  }
}

}  // namespace eng
