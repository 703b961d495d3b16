#pragma once
// A mixer: a tree of named groups under the root group "Master", each with a volume in
// decibels, and exposed parameters ("MusicVolume") that name a group's volume so game code and
// settings can set it by name. A source routed to a group is heard at its own volume times the
// gain of that group and of every group above it; a group at -80 dB silences everything
// routed through it.
//
// A mixer is an asset: made in code (AddGroup, ExposeVolume) or loaded from content
//   {"type": "AudioMixer",
//    "_groups": [{"_name": "Music", "_parent": "Master", "_volume": -6}, ...],
//    "_exposed": [{"_parameter": "MusicVolume", "_group": "Music"}]}
// Groups are plain objects owned by their mixer; sources hold a Ref to one, which reads empty
// once the mixer is gone (the source then plays unrouted). The mixer knows no devices.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"

namespace eng {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixer& Mixer() const { return *_mixer; }
  AudioMixerGroup* Parent() const { return _parent; }
  const std::vector<AudioMixerGroup*>& Children() const { return _children; }
  // "Master/Music/Stingers".
  std::string Path() const;

  float VolumeDb() const { return _volumeDb; }
  // Clamped to [SilenceDb, MaxVolumeDb]; NaN is refused with an error.
  void SetVolumeDb(float db);
  // Linear gain of this group times that of every group above it.
  float ChainGain() const;

 private:
  friend class AudioMixer;
  AudioMixer* _mixer = nullptr;       // owner
  AudioMixerGroup* _parent = nullptr; // nullptr for Master
  std::vector<AudioMixerGroup*> _children;
  float _volumeDb = 0.0f;
};

class AudioMixer : public Asset {
 public:
  static constexpr std::string_view MasterName = "Master";

  AudioMixer();
  ~AudioMixer() override;

  AudioMixerGroup& Master() { return *_groups.front(); }
  // A new group under `parent` (Master when nullptr). Names may repeat; FindGroup answers the
  // first made.
  AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  // By name (the first group of that name, in creation order) or by path ("Master/Music").
  AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
  size_t GroupCount() const { return _groups.size(); }

  // Makes `parameter` name the group's volume. A parameter already exposed is refused.
  bool ExposeVolume(std::string parameter, AudioMixerGroup& group);
  // Sets an exposed volume in dB; an unknown parameter or NaN logs an error and returns false.
  bool SetFloat(std::string_view parameter, float db);
  // The exposed volume in dB; nullopt for an unknown parameter.
  std::optional<float> GetFloat(std::string_view parameter) const;

  // Content.
  void Describe(Fields& f) override;
  void OnLoaded() override;

  // Described content records (public for the field description).
  struct GroupEntry {
    std::string _name;
    std::string _parent = "Master";  // name or path of an earlier group
    float _volume = 0.0f;            // dB, usually 0
    void Describe(Fields& f);
  };
  struct ExposedEntry {
    std::string _parameter;  // "MusicVolume"
    std::string _group;      // name or path of the group whose volume it names
    void Describe(Fields& f);
  };

 private:
  struct Exposed {
    std::string parameter;
    AudioMixerGroup* group;
  };
  std::string Where() const;

  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // [0] is Master; creation order
  std::vector<Exposed> _exposed;
  std::vector<GroupEntry> _groupEntries;
  std::vector<ExposedEntry> _exposedEntries;
};

}  // namespace eng
